/*
 * Files builders under a build index, then loads an index by destroying the recorded roots and
 * running its builders, whose new roots are recorded for the next load.
 */
#include "shell/StartUpSceneLoader.h"

namespace kestro {

void StartUpSceneLoader::AddToScene(int buildIndex, Builder builder) {
    std::string file = engine::ContentScope::Current();
    if (file.empty()) {
        builders_[buildIndex].push_back(std::move(builder));
        return;
    }
    // Wrapped because the builder runs only at loading, when another content scope may be current.
    builders_[buildIndex].push_back(
        [file = std::move(file), build = std::move(builder)](engine::Scene& scene, std::vector<engine::Node*>& roots) {
            engine::ContentScope scope(file);
            build(scene, roots);
        });
}

bool StartUpSceneLoader::LoadScene(int buildIndex) {
    auto it = builders_.find(buildIndex);
    if (it == builders_.end()) return false;
    // A root that is already gone yields null and is skipped.
    for (auto& ref : roots_)
        if (engine::Node* n = ref.Get()) scene_.Destroy(*n);
    roots_.clear();
    current_ = buildIndex;
    std::vector<engine::Node*> roots;
    for (auto& build : it->second) build(scene_, roots);
    for (engine::Node* n : roots) roots_.emplace_back(n);
    return true;
}

}  // namespace kestro
