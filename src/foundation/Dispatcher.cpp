/*
 * Hooks the posted-action queue to the frame loop's dispatch phase and raises the back-key
 * listeners after each drain.
 */
#include "foundation/Dispatcher.h"

#include "foundation/Logging.h"

namespace kestro {

Dispatcher::Dispatcher(engine::FrameLoop& loop, engine::AppLifecycle& lifecycle, LogUtils& logging)
    : loop_(loop), lifecycle_(lifecycle) {
    q.SetFaultHandler([&logging](const std::string& what) {
        logging.Core().Error("Dispatcher action failed: " + what);
    });
}

Dispatcher::~Dispatcher() { loop_.Cancel(frameHook_); }

void Dispatcher::Attach() {
    if (attached_) return;
    attached_ = true;
    frameHook_ = loop_.EveryFrame([this] { Update(); }, nullptr, engine::FramePhase::Dispatch);
}

void Dispatcher::Update() {
    q.Drain();
    if (lifecycle_.backPressedThisFrame) {
        // Cleared before raising, so a listener that calls Update again does not raise the same
        // press twice.
        lifecycle_.backPressedThisFrame = false;
        OnBackPressed.Raise();
    }
}

}  // namespace kestro
