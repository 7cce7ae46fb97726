#pragma once
// Sits in the splash scene: half a second after the splash starts, loads the game scene.
#include "engine/FrameLoop.h"
#include "engine/scene/Node.h"
#include "foundation/Reference.h"

namespace kestro {

class StartUpSceneLoader;

class LoadAfterSplashScreen : public engine::Component {
  public:
    Required<StartUpSceneLoader> _scenes{"_scenes"};
    static constexpr double kSplashSeconds = 0.5;

    void StartAsync();
    void Start() override { StartAsync(); }

  private:
    engine::FrameLoop* loop_ = nullptr;
};

}  // namespace kestro
