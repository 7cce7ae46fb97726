#pragma once
// The home screen: the game's title, the game-mode buttons with the bottom navigation bar
// (HomeModeContent), the currency bar, the version, and the arrival queue run at each visit
// (UI_HomeScreenKestro). The screen opens with the home state.
#include <string>

#include "engine/scene/Node.h"
#include "foundation/Asset.h"
#include "foundation/UIBehaviour.h"

namespace kestro {

class UISystem;
class UIState;
class TransitionBase;

struct HomeScreen {
    // Builds "HomeScreen" under `canvas`, closed, listening to `home`; the caller activates it.
    static UIBehaviour& Build(engine::Node& canvas, AssetRegistry& registry, UISystem& ui, UIState& home,
                              TransitionBase* transition, const std::string& appVersion);
};

}  // namespace kestro
