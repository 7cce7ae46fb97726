#pragma once
// The safe-area system and the layout system, started with the other systems; the scene stands for the
// device's screen.
//
//   CreateSafeAreaContent(registry, scene);
#include "engine/scene/Scene.h"
#include "foundation/Asset.h"

namespace kestro {

void CreateSafeAreaContent(AssetRegistry& registry, engine::Scene& screen);

namespace assets {
inline constexpr const char* SafeAreaSystem = "SafeAreaSystem";
inline constexpr const char* UILayoutSystem = "UILayoutSystem";
inline constexpr const char* NewUIEnabled = "UI_NewUIEnabled";
}  // namespace assets

}  // namespace kestro
