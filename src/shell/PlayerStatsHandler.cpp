/*
 * Turns three game events into updates of the player's statistics. A completed match runs one
 * ordered pass in which later steps rely on earlier ones, while bonuses and repeated
 * five-of-a-kinds each raise a single counter. References that are not set are skipped, so the
 * remaining statistics still update.
 */
#include "shell/PlayerStatsHandler.h"

#include <algorithm>
#include <string>

#include "foundation/AnalyticsEventsHandler.h"
#include "foundation/AttributionCommands.h"
#include "foundation/GameContext.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"
#include "shell/GamesPlayedHandler.h"

namespace kestro {

namespace {
bool Contains(const std::vector<GameModeBase*>& modes, const GameModeBase* mode) {
    return mode && std::find(modes.begin(), modes.end(), mode) != modes.end();
}
}  // namespace

void PlayerStatsHandler::OnEnable() {
    // Clearing first keeps a second enable from subscribing twice, which would count every match
    // double.
    subscriptions_.Clear();
    if (_onMatchCompleted) subscriptions_ += _onMatchCompleted->Subscribe([this] { OnMatchCompleted(); });
    if (_onBonusReceived)
        subscriptions_ += _onBonusReceived->Subscribe([this](int column) { OnBonusReceived(column); });
    if (_onMultiKestro) subscriptions_ += _onMultiKestro->Subscribe([this] { OnMultiKestro(); });
}

void PlayerStatsHandler::OnDisable() {
    subscriptions_.Clear();
}

void PlayerStatsHandler::OnMatchCompleted() {
    GameModeBase* mode = _gameplayHandler ? _gameplayHandler->gameMode() : nullptr;
    const int a = _gameplayHandler ? _gameplayHandler->GetTotalScoreForPlayer(0) : 0;
    const int b = _gameplayHandler ? _gameplayHandler->GetTotalScoreForPlayer(1) : 0;

    Context().facade.Execute(AttributionCommands::TrackEvent, std::string("game_complete"));
    // Has to come before the average below, whose divisor must already include this match.
    if (_gamesPlayedHandler) _gamesPlayedHandler->OnMatchCompleted();

    // Player 0 is the local player; equal scores are no win.
    if (mode && mode->IsOpponentMode() && a > b) {
        if (_gamesWon) _gamesWon->SetValue(_gamesWon->Value() + 1);
        if (mode->IsSocialMode() && _scoreIncrementEvent) _scoreIncrementEvent->Invoke(1);
    }
    // Applies in every mode, also without an opponent.
    if (_highestScore && a > _highestScore->Value()) _highestScore->SetValue(a);

    if (_averageScore && _gamesPlayedHandler && Contains(_averageScoreGameModes, mode)) {
        int count = 0;
        for (GameModeBase* m : _averageScoreGameModes) count += (*_gamesPlayedHandler)[m];
        // With no counted game (a mode without a counter) there is nothing to average over; dividing
        // would store NaN or infinity and spoil the average for good.
        if (count > 0) {
            const float average = _averageScore->Value();
            // Running mean without a stored sum: average 200 after two games, then a score of 260
            // with count 3, adds 60 / 3 and stores 220.
            _averageScore->SetValue(average + (float(a) - average) / float(count));
        }
    }

    // Last, so that the analytics can read the updated figures.
    if (_analyticsEventsHandler) _analyticsEventsHandler->OnGameEnd();
}

void PlayerStatsHandler::OnBonusReceived(int) {
    // The column does not matter here; only bonuses on the local player's turn count.
    if (_currentPlayer && _currentPlayer->Value() == 0 && _upperSectionBonuses)
        _upperSectionBonuses->SetValue(_upperSectionBonuses->Value() + 1);
}

void PlayerStatsHandler::OnMultiKestro() {
    if (_multiKestro) _multiKestro->SetValue(_multiKestro->Value() + 1);
}

}  // namespace kestro
