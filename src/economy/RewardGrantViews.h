#pragma once
// The reward views of the game scene: the animated granter's layer (its origin at the screen's centre,
// its big icons) and the chest popup, which grants through it. Built after the screens' content and the
// fly-ins exist. With `testGrant`, the first arrival on the home screen raises a grant of 50 coins and
// 5 dice through the granter's request, then opens a chest of the configured chest rewards (the game
// has no other caller of either yet).
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "foundation/Asset.h"

namespace kestro {

void BuildRewardGrantViews(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry,
                           bool testGrant);

}  // namespace kestro
