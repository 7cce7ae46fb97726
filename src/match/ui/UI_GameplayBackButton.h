#pragma once
// Leaving a match: the back button asks for confirmation through the quit popup (or quits at once in
// the modes that need none); quitting routes to the home screen (the tournament and jigsaw modes to
// their own screens), raises the gameplay-quit event and finishes the match's systems.
#include <functional>
#include <vector>

#include "foundation/ButtonElement.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/UIBehaviour.h"
#include "foundation/Variables.h"

namespace kestro {

class GameModeBase;
class GameplayHandler;
class JigsawGameplayLogic;
class UIStateBase;
class UISystem;

class UI_GameplayBackButton : public ButtonElement {
  public:
    Required<ActionEvent> _onShowQuitGamePopup{"_onShowQuitGamePopup"};
    Required<UIStateBase> _homeState{"_homeState"};
    Required<SimpleEvent> _gameplayQuit{"_gameplayQuit"};
    Required<IntVariable> _inputBlocked{"_inputBlocked"};
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    // The tournament and jigsaw routes; none: those modes quit to the home screen like the others.
    Optional<GameModeBase> _tournamentGamemode{"_tournamentGamemode"};
    Optional<GameModeBase> _jigsawGameMode{"_jigsawGameMode"};
    Optional<JigsawGameplayLogic> _jigsawGameplayLogic{"_jigsawGameplayLogic"};
    Optional<UIStateBase> _tournamentState{"_tournamentState"};
    Required<UISystem> _uiSystem{"_uiSystem"};
    // The match screen's state: while it is focused the back key presses this button, as a tap would
    // (nothing while the button takes no taps). None: the back key is the navigation's back move.
    Optional<UIStateBase> _backKeyState{"_backKeyState"};
    std::vector<GameModeBase*> _gameModesWithNoConfirmation;

    void OnButtonClick() override;
    void OnConfirmQuitGame();
    void OnEnable() override;
    void OnDisable() override;

  private:
    Subscription backKeySub_;
};

class UI_QuitGamePopupBehaviour : public UIBehaviour {
  public:
    Required<ActionEvent> _onShowQuitGamePopup{"_onShowQuitGamePopup"};
    std::function<void()> _onConfirmQuit;

    // The popup's confirm button.
    void OnConfirmQuit();
    void OnEnable() override;
    void OnDisable() override;

  private:
    Subscription showSub_;
};

}  // namespace kestro
