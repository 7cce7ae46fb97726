#pragma once
// The application's lifecycle signals and the back key, raised by the backend (window or headless
// driver) and heard by whoever records them.
#include <functional>
#include <vector>

namespace kestro::engine {

class AppLifecycle {
public:
    using BoolHandler = std::function<void(bool)>;
    using Handler = std::function<void()>;
    void OnFocusChanged(BoolHandler h) { focus_.push_back(std::move(h)); }
    void OnPauseChanged(BoolHandler h) { pause_.push_back(std::move(h)); }
    void OnQuit(Handler h) { quit_.push_back(std::move(h)); }

    void RaiseFocus(bool hasFocus) {
        for (auto& h : focus_) h(hasFocus);
    }
    void RaisePause(bool paused) {
        for (auto& h : pause_) h(paused);
    }
    void RaiseQuit() {
        for (auto& h : quit_) h();
    }

    // The back key (Escape on the desktop) went down this frame.
    bool backPressedThisFrame = false;

private:
    std::vector<BoolHandler> focus_, pause_;
    std::vector<Handler> quit_;
};

}  // namespace kestro::engine
