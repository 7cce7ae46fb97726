#pragma once
// The safe-area system, started with the other systems; the scene stands for the device's screen.
//
//   CreateSafeAreaContent(registry, scene);
#include "engine/scene/Scene.h"
#include "foundation/Asset.h"

namespace kestro {

void CreateSafeAreaContent(AssetRegistry& registry, engine::Scene& screen);

namespace assets {
inline constexpr const char* SafeAreaSystem = "SafeAreaSystem";
}  // namespace assets

}  // namespace kestro
