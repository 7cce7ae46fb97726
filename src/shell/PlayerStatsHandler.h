#pragma once
// Updates the player's statistics after every completed match, in a fixed order: attribution,
// games played and level, wins, highest score, average score, then the match-end analytics. Also
// counts the local player's upper-section bonuses and repeated five-of-a-kinds. All persisted. Wins
// count in opponent modes; a win in a social mode also raises the score increment (the mode says which).
#include <vector>

#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class AnalyticsEventsHandler;
class GameModeBase;
class GameplayHandler;
class GamesPlayedHandler;

class PlayerStatsHandler : public Asset {
  public:
    GameplayHandler* _gameplayHandler = nullptr;
    SimpleEvent* _onMatchCompleted = nullptr;
    SimpleEvent* _onMultiKestro = nullptr;
    IntEvent* _onBonusReceived = nullptr;
    IntVariable* _currentPlayer = nullptr;
    GamesPlayedHandler* _gamesPlayedHandler = nullptr;
    std::vector<GameModeBase*> _averageScoreGameModes;
    AnalyticsEventsHandler* _analyticsEventsHandler = nullptr;
    IntEvent* _scoreIncrementEvent = nullptr;
    IntVariable* _gamesWon = nullptr;
    IntVariable* _highestScore = nullptr;
    FloatVariable* _averageScore = nullptr;
    IntVariable* _multiKestro = nullptr;
    IntVariable* _upperSectionBonuses = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void OnMatchCompleted();
    void OnBonusReceived(int column);
    void OnMultiKestro();

  private:
    SubscriptionBag subscriptions_;
};

}  // namespace kestro
