// A remote-config document as a fetch delivers it, parsed and applied: every configurable variable of
// the game syncs from it, and every audience override it carries is read and applied. Between inputs
// the embedded document is applied again, so each input starts from the designer's values.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "FuzzGame.h"
#include "engine/RemoteConfig.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/RemoteConfigSystem.h"

using namespace kestro;

namespace {

struct Setup {
    app::Game& game = fuzz::SharedGame().Game();
    engine::DocumentRemoteConfig remote;
    RemoteConfigSystem* system = game.Registry().All<RemoteConfigSystem>().front();
    std::vector<IConfigurable*> configurables = game.Registry().All<IConfigurable>();

    Setup() { game.Context().remoteConfig = &remote; }

    void Apply() {
        for (IConfigurable* c : configurables) c->Sync();
        for (IConfigurable* c : configurables)
            if (auto text = remote.GetValue(c->ConfigName() + RemoteConfigSystem::OverrideSuffix))
                system->SyncOverride(*c, *text);
        game.Loop().Frames(1);  // listeners of the changed values run
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    std::map<std::string, std::string> values;
    std::string reason;
    if (!engine::DocumentRemoteConfig::ParseDocument(text, values, reason)) return 0;
    if (!setup.remote.SetActiveDocument(text, &reason)) return 0;
    setup.Apply();

    setup.remote.SetActiveDocument("{}");
    setup.Apply();
    return 0;
}
