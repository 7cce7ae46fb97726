/*
 * Takes pictures of a scene through an SDL surface that is created on the first request and reused
 * for later ones.
 */
#include "app/OffscreenPictures.h"

#include "engine/sdl/SdlBackend.h"

namespace kestro::app {

OffscreenPictures::OffscreenPictures(engine::Scene& scene, engine::EngineLog* log)
    : scene_(scene), log_(log) {}

// Defined here because the header only forward-declares SdlBackend, and unique_ptr needs the
// complete type to delete it.
OffscreenPictures::~OffscreenPictures() = default;

bool OffscreenPictures::Screenshot(const std::string& path) {
    if (!surface_) {
        engine::SdlOptions o;
        o.offscreen = true;
        o.drawEachFrame = false;
        auto surface = std::make_unique<engine::SdlBackend>(o, log_);
        std::string error;
        if (!surface->Init(&error)) {
            if (log_) log_->Error("no offscreen surface for pictures: " + error);
            return false;
        }
        surface->Attach(scene_, nullptr);
        // Stored only once Init has succeeded, so a failed attempt leaves surface_ null and the
        // next request tries again.
        surface_ = std::move(surface);
    }
    return surface_->Screenshot(path);
}

int64_t OffscreenPictures::FramesDrawn() const {
    return surface_ ? surface_->DrawnFrames() : 0;
}

}  // namespace kestro::app
