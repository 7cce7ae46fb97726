/*
 * Hands the guard's condition back whether or not a warning is logged, so the caller's early
 * return doesn't depend on logging. An asset's warning goes to a logging channel picked from the
 * call site's path, a component's to its scene's engine log.
 */
#include "foundation/FailSoft.h"

#include <string>

#include "engine/EngineLog.h"
#include "engine/scene/Scene.h"
#include "foundation/GameContext.h"

namespace kestro {

namespace {
std::string Message(const char* function, const std::string& owner, const char* condition) {
    return std::string(function) + ": " + owner + " skipped its work (" + condition + ")";
}
std::string Site(const char* file, int line) { return engine::ShortSourcePath(file) + ":" + std::to_string(line); }
}  // namespace

bool FailSoft(bool failed, const Asset& owner, const char* function, const char* condition, const char* file,
              int line) {
    // An unregistered asset still gets its failure back, but in silence, since the context is
    // reached through the registry.
    if (!failed || !owner.IsRegistered()) return failed;
    if (!owner.Wiring().FirstReport(file, line)) return true;
    const std::string site = Site(file, line);
    LogUtils& logging = owner.Context().logging;
    // rfind with position 0 tests only the start of the path: "src/foundation/Haptics.cpp:50" goes
    // to Core, "src/game/Board.cpp:50" to Kestro.
    const ChannelLogger& channel = site.rfind("src/foundation/", 0) == 0 ? logging.Core() : logging.Kestro();
    channel.Log(Message(function, "asset " + owner.name, condition), LogSeverity::Warning);
    return true;
}

bool FailSoft(bool failed, const engine::Component& owner, const char* function, const char* condition,
              const char* file, int line) {
    if (!failed) return failed;
    engine::Scene* scene = owner.GetScene();
    engine::EngineLog* log = scene ? scene->Log() : nullptr;
    // The log is tested first, so a failure outside a scene doesn't ask for the site's one report.
    if (!log || !owner.Wiring().FirstReport(file, line)) return true;
    log->Warning(Message(function,
                         engine::ReadableTypeName(typeid(owner).name()) + " on node " + owner.GetNode().Path(),
                         condition));
    return true;
}

}  // namespace kestro
