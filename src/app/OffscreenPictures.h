#pragma once
// Pictures of a run without a window (script screenshots, --screenshot): the offscreen surface is made
// at the first request and draws the scene only when a picture is taken, so that a headless run's frames
// cost the same after a picture as before it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/EngineLog.h"
#include "engine/scene/Scene.h"

namespace kestro::engine {
class SdlBackend;
}

namespace kestro::app {

class OffscreenPictures {
  public:
    OffscreenPictures(engine::Scene& scene, engine::EngineLog* log);
    ~OffscreenPictures();
    OffscreenPictures(const OffscreenPictures&) = delete;
    OffscreenPictures& operator=(const OffscreenPictures&) = delete;

    // Draws the scene as it is now and writes it as a PNG; false (logged) when no surface can be made or
    // the file cannot be written.
    bool Screenshot(const std::string& path);
    // How many times the scene has been drawn.
    int64_t FramesDrawn() const;

  private:
    engine::Scene& scene_;
    engine::EngineLog* log_;
    std::unique_ptr<engine::SdlBackend> surface_;
};

}  // namespace kestro::app
