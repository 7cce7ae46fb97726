#pragma once
// The layer the currency rewards fly in on, above the screens and the bar and below the skip control:
// one fly-in per currency (dice, coins), each with its own burst, and the shop's hold on the bar's
// currency. Built into the game scene after the screens' content exists.
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "foundation/Asset.h"

namespace kestro {

void BuildCurrencyFlyIn(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry);

}  // namespace kestro
