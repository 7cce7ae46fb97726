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
    GameModeBaseEvent* _onContinuePopup = nullptr;
    LocalizationSystem* _localizationSystem = nullptr;
    GameModeBaseEvent* _startGame = nullptr;
    SaveSystem* _saveSystem = nullptr;
    engine::Text* _titleText = nullptr;
    // The mode the popup was last opened for.
    GameModeBase* _gameMode = nullptr;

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
