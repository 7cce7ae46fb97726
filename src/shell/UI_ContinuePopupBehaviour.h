#pragma once
// The continue popup: a game-mode button raises `_onContinuePopup` with its mode when that mode has an
// unfinished saved match; the popup names the mode and offers to continue it or to start a new one.
//
//   continuePopupEvent.Invoke(&soloMode);   // opens the popup for solo
//   popup.OnContinue();                     // restores the saved match once play begins
//   popup.OnNewGame();                      // deletes solo's save and starts a fresh match
#include "engine/scene/Graphic.h"
#include "foundation/Subscription.h"
#include "foundation/UIBehaviour.h"
#include "match/MatchEvents.h"

namespace kestro {

class GameModeBase;
class LocalizationSystem;
class SaveSystem;

class UI_ContinuePopupBehaviour : public UIBehaviour {
  public:
    Required<GameModeBaseEvent> _onContinuePopup{"_onContinuePopup"};
    Required<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    Required<GameModeBaseEvent> _startGame{"_startGame"};
    Required<SaveSystem> _saveSystem{"_saveSystem"};
    Required<engine::Text> _titleText{"_titleText"};
    // The mode the popup was last opened for (none before it first opens).
    Optional<GameModeBase> _gameMode{"_gameMode"};

    void OnActivate(GameModeBase* mode);
    // The popup's two buttons.
    void OnContinue();
    void OnNewGame();

    void OnEnable() override;
    void OnDisable() override;

  private:
    // One choice per opening: a second tap while the popup fades out must not start the match again.
    bool TakeChoice();

    Subscription openSub_;
    bool choiceMade_ = true;
};

}  // namespace kestro
