/*
 * Decides whether the results screen opens on its event, and when: the base's OnActivate either
 * runs at once or is handed to the interstitial as its callback.
 */
#include "match/results/UI_MatchCompletedBehaviour.h"

#include <algorithm>

#include "events/JigsawGameplayLogic.h"
#include "match/GameplayHandler.h"
#include "match/results/UI_NextMatchButton.h"
#include "monetisation/InterstitialsAdsHandler.h"

namespace kestro {

void UI_MatchCompletedBehaviour::OnActivate() {
    GameModeBase* mode = _gameplayHandler ? _gameplayHandler->gameMode() : nullptr;
    if (mode && _tournamentGamemode && mode == _tournamentGamemode.get()) return;
    if (mode && std::find(_jigsawGameModes.begin(), _jigsawGameModes.end(), mode) != _jigsawGameModes.end() &&
        _jigsawGameplayHandler && _jigsawGameplayHandler->CheckWin())
        return;
    // Set before the base activates the screen, because each animated piece reads it on activation
    // and stays still while it is false. The returns above leave it untouched.
    ShowAnimation = true;
    if (_interstitialsAdsHandler && _interstitialsPlacementVariable &&
        _interstitialsPlacementVariable->Value() == results_placements::BeforeLevelRewards) {
        _interstitialsAdsHandler->ShowInterstitial(
            results_placements::LevelComplete, [this] { UIBehaviour_Event::OnActivate(); }, 0);
        return;
    }
    UIBehaviour_Event::OnActivate();
}

void UI_MatchCompletedBehaviour::DeactivateContent() {
    UIBehaviour_Event::DeactivateContent();
    ShowAnimation = false;
}

}  // namespace kestro
