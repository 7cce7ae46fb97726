#pragma once
// The home screen as it stands until its own features arrive: the game's title, the game-mode buttons
// as placeholders, and the version. The screen opens with the home state.
#include <string>

#include "engine/scene/Node.h"
#include "foundation/UIBehaviour.h"

namespace kestro {

class UISystem;
class UIState;
class TransitionBase;

struct HomeScreenPlaceholder {
    // Names of the placeholder mode buttons, top to bottom.
    static constexpr const char* kModeButtons[] = {"Play vs Computer", "Play Online", "Pass and Play", "Solo",
                                                   "Triples"};
    // Builds "HomeScreen" under `canvas`, closed, listening to `home`.
    static UIBehaviour& Build(engine::Node& canvas, UISystem& ui, UIState& home, TransitionBase* transition,
                              const std::string& appVersion);
};

}  // namespace kestro
