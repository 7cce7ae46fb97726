/*
 * Handles the clicks that leave the results screen. A click first passes the placement check,
 * which runs the button's action now or hands it to the ads handler. The action then does the base
 * class's click and, except for jigsaw modes, raises the start event with the mode to play.
 */
#include "match/results/UI_NextMatchButton.h"

#include <algorithm>

#include "events/JigsawGameplayLogic.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"
#include "monetisation/InterstitialsAdsHandler.h"

namespace kestro {

void AfterResultScreenInterstitial(const StringVariable& placement, InterstitialsAdsHandler& ads,
                                   std::function<void()> action) {
    if (placement.Value() == results_placements::AfterResultScreen)
        ads.ShowInterstitial(results_placements::LevelComplete, std::move(action), 0);
    else
        action();
}

void UI_NextMatchButton::OnButtonClick() {
    // The base click is left to NextLevel, so when an interstitial is asked for, it waits for the
    // ads handler to call the action.
    AfterResultScreenInterstitial(*_interstitialsPlacementVariable, *_interstitialsAdsHandler,
                                  [this] { NextLevel(); });
}

GameModeBase* UI_NextMatchButton::NextMode() const {
    GameModeBase* finished = _gameplayHandler->gameMode();
    if (!_isTutorialMatch->Value()) return finished;
    const std::string& after = _gameAfterTutorialVariable->Value();
    if (after == "solo") return _soloGamemode;
    if (after == "online") return _onlineGame;
    // A setting other than "solo" or "online" repeats the finished mode.
    return finished;
}

void UI_NextMatchButton::NextLevel() {
    ButtonElement::OnButtonClick();
    GameModeBase* finished = _gameplayHandler->gameMode();
    // A finished jigsaw mode goes back through the jigsaw logic and raises no start event.
    if (finished &&
        std::find(_jigsawGameModes.begin(), _jigsawGameModes.end(), finished) != _jigsawGameModes.end()) {
        if (_jigsawGameplayLogic) _jigsawGameplayLogic->ReturnToStateAfterQuit();
        return;
    }
    if (GameModeBase* mode = NextMode()) _onStartGame->Invoke(mode);
}

void UI_RematchButton::OnButtonClick() {
    AfterResultScreenInterstitial(*_interstitialsPlacementVariable, *_interstitialsAdsHandler,
                                  [this] { Rematch(); });
}

void UI_RematchButton::Rematch() {
    ButtonElement::OnButtonClick();
    GameModeBase* mode = _gameplayHandler->gameMode();
    if (!mode) return;
    // Set before the event is raised, so a listener that reads the flag during the call already
    // finds it true.
    mode->rematch = true;
    _onStartGame->Invoke(mode);
}

void UI_MatchCompletedStateButton::OnButtonClick() {
    if (!CanShowAds() || _interstitialsPlacementVariable->Value() != results_placements::AfterResultScreen) {
        UIStateButton::OnButtonClick();
        return;
    }
    _interstitialsAdsHandler->ShowInterstitial(
        results_placements::LevelComplete, [this] { UIStateButton::OnButtonClick(); }, 0);
}

}  // namespace kestro
