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
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<SimpleEvent> _onMatchCompleted{"_onMatchCompleted"};
    Required<SimpleEvent> _onMultiKestro{"_onMultiKestro"};
    Required<IntEvent> _onBonusReceived{"_onBonusReceived"};
    Required<IntVariable> _currentPlayer{"_currentPlayer"};
    Required<GamesPlayedHandler> _gamesPlayedHandler{"_gamesPlayedHandler"};
    std::vector<GameModeBase*> _averageScoreGameModes;
    Required<AnalyticsEventsHandler> _analyticsEventsHandler{"_analyticsEventsHandler"};
    Required<IntEvent> _scoreIncrementEvent{"_scoreIncrementEvent"};
    Required<IntVariable> _gamesWon{"_gamesWon"};
    Required<IntVariable> _highestScore{"_highestScore"};
    Required<FloatVariable> _averageScore{"_averageScore"};
    Required<IntVariable> _multiKestro{"_multiKestro"};
    Required<IntVariable> _upperSectionBonuses{"_upperSectionBonuses"};

    void OnEnable() override;
    void OnDisable() override;

    void OnMatchCompleted();
    void OnBonusReceived(int column);
    void OnMultiKestro();

  private:
    SubscriptionBag subscriptions_;
};

}  // namespace kestro
