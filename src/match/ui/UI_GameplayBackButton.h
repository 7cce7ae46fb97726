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
    ActionEvent* _onShowQuitGamePopup = nullptr;
    UIStateBase* _homeState = nullptr;
    SimpleEvent* _gameplayQuit = nullptr;
    IntVariable* _inputBlocked = nullptr;
    GameplayHandler* _gameplayHandler = nullptr;
    GameModeBase* _tournamentGamemode = nullptr;
    GameModeBase* _jigsawGameMode = nullptr;
    JigsawGameplayLogic* _jigsawGameplayLogic = nullptr;
    UIStateBase* _tournamentState = nullptr;
    UISystem* _uiSystem = nullptr;
    std::vector<GameModeBase*> _gameModesWithNoConfirmation;

    void OnButtonClick() override;
    void OnConfirmQuitGame();
};

class UI_QuitGamePopupBehaviour : public UIBehaviour {
  public:
    ActionEvent* _onShowQuitGamePopup = nullptr;
    std::function<void()> _onConfirmQuit;

    // The popup's confirm button.
    void OnConfirmQuit();
    void OnEnable() override;
    void OnDisable() override;

  private:
    Subscription showSub_;
};

}  // namespace kestro
