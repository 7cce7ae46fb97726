#pragma once
// The reward popup of the game scene: the first line of a reward request with Collect and Double. Built
// after the fly-ins exist. With `testRewardPopup`, home's first showing requests 10 coins through it
// (the game has no other caller yet), until that reward has been collected.
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "foundation/Asset.h"

namespace kestro {

void BuildRewardPopup(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry,
                      bool testRewardPopup);

}  // namespace kestro
