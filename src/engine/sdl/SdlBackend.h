#pragma once
// The desktop backend: a portrait SDL2 window (540 x 960 by default, resizable) that draws the scene
// and turns the mouse into touches and drags, Escape into back, window close into quit, and focus /
// minimise into the lifecycle's focus and pause signals.
//
// Without a display (SDL_VIDEODRIVER=offscreen or dummy, or no DISPLAY / WAYLAND_DISPLAY) it renders
// with the software renderer into an offscreen surface, so screenshots work in CI.
//
//   engine::SdlBackend sdl({.width = 540, .height = 960});
//   if (!sdl.Init(&error)) ...;            // falls back to offscreen when no window can be opened
//   sdl.Attach(scene, &lifecycle);         // sets the scene's screen size and default font
//   sdl.Run(loop, frames);                 // frames < 0: until quit, real time; else N fixed frames
//   sdl.Screenshot("shot.png");            // the last drawn frame
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/AppLifecycle.h"
#include "engine/EngineLog.h"
#include "engine/FrameLoop.h"
#include "engine/ImageData.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/TtfFont.h"

namespace kestro::engine {

struct SdlOptions {
    int width = 540;
    int height = 960;
    std::string title = "Kestro";
    bool resizable = true;
    // Force the offscreen surface even when a display exists.
    bool offscreen = false;
    // Off: Attach hooks no drawing into the frame loop; the scene is drawn only by RenderFrame and
    // Screenshot (pictures a headless run asks for, which must not cost every later frame a drawing).
    bool drawEachFrame = true;
    bool vsync = true;
    Color clearColor{0.08f, 0.09f, 0.12f, 1};
    std::string fontPath = kDefaultFontPath;
    std::string boldFontPath = kDefaultBoldFontPath;
};

class SdlBackend {
  public:
    explicit SdlBackend(SdlOptions options = {}, EngineLog* log = nullptr);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window (or the offscreen surface). False with a message when SDL cannot start at all.
    bool Init(std::string* error = nullptr);
    bool Offscreen() const;
    // Hooks the scene: screen size, default font, drawing in FramePhase::Render, input in Input.
    void Attach(Scene& scene, AppLifecycle* lifecycle = nullptr);
    // frames < 0: runs in real time until quit. frames >= 0: runs exactly that many fixed-delta frames
    // (as the headless backend does) unless quit comes first. Returns frames run.
    int Run(FrameLoop& loop, int frames = -1);
    // Draws the scene now (Run does it every frame), unless it would draw the same as the last frame and
    // `force` is off.
    void RenderFrame(bool force = false);
    // How many frames were drawn (a frame like the one before it is not).
    int64_t DrawnFrames() const;
    // Writes the last drawn frame as PNG; false on failure (logged). Without drawEachFrame, draws first.
    bool Screenshot(const std::string& path);
    // The last drawn frame's pixels.
    std::optional<ImageData> ReadPixels();
    TtfFont& DefaultFont() { return font_; }
    Vec2 WindowSize() const;
    // A modal error box for a game that cannot start, before any window exists. False when there is no
    // display to show it on (the caller has already written the message to standard error).
    static bool ShowErrorBox(const std::string& title, const std::string& text);

  private:
    struct Impl;
    void PollEvents(FrameLoop& loop);
    // False when nothing was drawn (no renderer, or, unless `force`, nothing changed since the last frame).
    bool Draw(bool force);
    SdlOptions options_;
    EngineLog* log_;
    TtfFont font_;
    std::unique_ptr<Impl> impl_;
    Scene* scene_ = nullptr;
    AppLifecycle* lifecycle_ = nullptr;
    Lifetime lifetime_;  // the frame hooks end with the backend
};

}  // namespace kestro::engine
