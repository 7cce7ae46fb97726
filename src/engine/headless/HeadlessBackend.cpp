/*
 * Drives a scene without a window, by sending pointer and key events straight to it and stepping
 * the frame loop by hand. Taps and keys only deliver events, while Run and Drag also advance
 * frames.
 */
#include "engine/headless/HeadlessBackend.h"

#include <algorithm>

namespace kestro::engine {

HeadlessBackend::HeadlessBackend(Scene& scene, FrameLoop& loop, AppLifecycle* lifecycle)
    : scene_(scene), loop_(loop), lifecycle_(lifecycle) {
    if (lifecycle_) scene_.SetLifecycle(lifecycle_);
}

int HeadlessBackend::Run(FrameLoop& loop, int frames) {
    int n = 0;
    for (; n < frames && !loop.QuitRequested(); ++n) loop.Step();
    return n;
}

void HeadlessBackend::Tap(Vec2 p) {
    scene_.Events().PointerDown(p);
    scene_.Events().PointerUp(p);
}

Vec2 HeadlessBackend::ScreenCenter(const Node& node) const {
    Vec2 c = node.rect.WorldCenter();
    return {c.x, scene_.ScreenSize().y - c.y};
}

bool HeadlessBackend::TapNode(Node& node) {
    // Without a fresh layout, the emptiness test and the tap point could use an old rectangle.
    scene_.UpdateLayout();
    Rect r = node.rect.WorldRect();
    if (r.Empty() || !node.ActiveInHierarchy()) return false;
    Tap(ScreenCenter(node));
    return true;
}

void HeadlessBackend::Drag(Vec2 from, Vec2 to, int frames, int steps) {
    frames = std::max(1, frames);
    steps = std::max(1, steps);
    auto& ev = scene_.Events();
    ev.PointerDown(from);
    for (int i = 1; i <= steps; ++i) {
        ev.PointerMove(Lerp(from, to, float(i) / float(steps)));
        // Spread the moves over the frames so that velocity-based widgets see real motion.
        int due = frames * i / steps - frames * (i - 1) / steps;
        // The rounded shares add up to exactly `frames`: 5 frames over 3 steps give 1, 2 and 2.
        for (int f = 0; f < due; ++f) loop_.Step();
    }
    ev.PointerUp(to);
}

void HeadlessBackend::PressKey(Key key) {
    scene_.Input().PressKey(key);
    scene_.Input().ReleaseKey(key);
    scene_.Events().KeyDown(key);
    if (key == Key::Escape) scene_.PressBack();
}

void HeadlessBackend::Quit() {
    // The lifecycle, which may be null, hears of the quit before the loop is asked to stop.
    if (lifecycle_) lifecycle_->RaiseQuit();
    loop_.RequestQuit();
}

}  // namespace kestro::engine
