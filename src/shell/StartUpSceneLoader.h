#pragma once
// The game's scenes by build index (0: splash, 1: the game scene) on the one engine scene. Loading a
// scene destroys the root nodes the previous one built (at the end of the frame) and builds the new one
// at once from the builders added for its index, in the order they were added, so later features can
// add their screens to the game scene.
//
//   StartUpSceneLoader scenes(scene);
//   scenes.AddToScene(1, [&](engine::Scene& s, std::vector<engine::Node*>& roots) { roots.push_back(&...);
//   }); scenes.LoadScene(0);
#include <functional>
#include <map>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace kestro {

class StartUpSceneLoader {
  public:
    static constexpr int kSplashScene = 0;
    static constexpr int kGameScene = 1;
    using Builder = std::function<void(engine::Scene&, std::vector<engine::Node*>& roots)>;

    explicit StartUpSceneLoader(engine::Scene& scene) : scene_(scene) {}
    // The builder runs in the content scope current now, so what it builds names the content file.
    void AddToScene(int buildIndex, Builder builder);
    // Replaces the current scene; false (nothing changes) for an index without builders.
    bool LoadScene(int buildIndex);
    bool HasScene(int buildIndex) const { return builders_.count(buildIndex) > 0; }
    int CurrentScene() const { return current_; }
    engine::Scene& Scene() const { return scene_; }

  private:
    engine::Scene& scene_;
    std::map<int, std::vector<Builder>> builders_;
    std::vector<engine::NodeRef> roots_;
    int current_ = -1;
};

}  // namespace kestro
