#pragma once
// The versus screen's behaviour: when a match has been set up it either plays the versus intro (the
// modes in `_vsGameModes`), does nothing (`_ignoreGameModes`: such a mode opens the intro itself), or
// goes to gameplay at once: the match screen opens and the gameplay-started event starts play.
#include <vector>

#include "foundation/AppReview.h"
#include "foundation/Events.h"
#include "foundation/Facade.h"
#include "foundation/UIBehaviour_Event.h"

namespace kestro {

class GameModeBase;
class GameplayHandler;
class UIStateBase;

class UI_VSBehaviour : public UIBehaviour_Event {
  public:
    std::vector<GameModeBase*> _vsGameModes;
    std::vector<GameModeBase*> _ignoreGameModes;
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<UIStateBase> _gameplayState{"_gameplayState"};
    Required<SimpleEventOrdered> _onGameplayStarted{"_onGameplayStarted"};
    // The command bus for the review request.
    Required<Facade> _facade{"_facade"};

    void OnActivate() override;
    void GoToGameplay();
    // The intro's last step.
    void OnAnimationCompleted() { GoToGameplay(); }
};

}  // namespace kestro
