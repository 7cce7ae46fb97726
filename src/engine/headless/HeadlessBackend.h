#pragma once
// The headless backend: the scene and its input with no drawing, for tests, benchmarks, CI and
// `kestro --headless`. It steps the loop with its fixed delta and offers the gestures a player makes.
//
//   engine::HeadlessBackend backend(scene, loop, &lifecycle);
//   backend.TapNode(*scene.FindByPath("MainCanvas/Home/Play"));
//   backend.Run(loop, 30);
#include <functional>

#include "engine/AppLifecycle.h"
#include "engine/FrameLoop.h"
#include "engine/scene/Scene.h"

namespace kestro::engine {

class HeadlessBackend {
  public:
    HeadlessBackend(Scene& scene, FrameLoop& loop, AppLifecycle* lifecycle = nullptr);

    // Steps `frames` frames (fixed delta); stops early when quit is requested. Returns frames run.
    int Run(FrameLoop& loop, int frames);
    int Run(int frames) { return Run(loop_, frames); }

    // Gestures, in screen pixels (y down). A tap is press and release at once; the click is delivered
    // immediately (layout is brought up to date first).
    void Tap(Vec2 screenPos);
    // Taps the centre of the node's rectangle; false when the node has no visible area.
    bool TapNode(Node& node);
    // Press at `from`, `steps` moves spread over `frames` frames (at least one), release at `to`.
    void Drag(Vec2 from, Vec2 to, int frames = 10, int steps = 10);
    void PressBack() { scene_.PressBack(); }
    void TypeText(const std::string& utf8) { scene_.Events().TextInput(utf8); }
    void PressKey(Key key);
    // The window-close equivalent: the lifecycle's quit signal, then a quit request on the loop.
    void Quit();
    // Headless draws nothing: there is no picture to write.
    bool Screenshot(const std::string&) { return false; }

    // Centre of a node in screen pixels (y down).
    Vec2 ScreenCenter(const Node& node) const;

  private:
    Scene& scene_;
    FrameLoop& loop_;
    AppLifecycle* lifecycle_;
};

}  // namespace kestro::engine
