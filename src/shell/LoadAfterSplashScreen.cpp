/*
 * Asks for the game scene once kSplashSeconds have passed, and does nothing when the scene or the
 * loader is absent.
 */
#include "shell/LoadAfterSplashScreen.h"

#include "engine/scene/Scene.h"
#include "shell/StartUpSceneLoader.h"

namespace kestro {

void LoadAfterSplashScreen::StartAsync() {
    auto* scene = GetScene();
    if (!scene || !_scenes) return;
    loop_ = &scene->Loop();
    StartUpSceneLoader* scenes = _scenes;
    loop_->CallAfter(
        kSplashSeconds, [scenes] { scenes->LoadScene(StartUpSceneLoader::kGameScene); }, &Life());
}

}  // namespace kestro
