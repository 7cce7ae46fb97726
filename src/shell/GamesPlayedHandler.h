#pragma once
// Completed matches and wins per game mode and the player level, all persisted; sends the attribution
// milestones by total games played. PlayerStatsHandler is its one updater (OnMatchCompleted).
//
//   int total = gamesPlayed.GetTotalGamesPlayed();
//   int bot = gamesPlayed[&botMode];                 // 0 for a mode without a counter
//   auto sub = gamesPlayed.onGamesPlayedValueChanged.Add([&] { ... });
#include <utility>
#include <vector>

#include "foundation/Asset.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class AnalyticsEventsHandler;
class GameModeBase;
class GameplayHandler;

class GamesPlayedHandler : public Asset {
  public:
    using ModeCounters = std::vector<std::pair<GameModeBase*, IntVariable*>>;

    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    ModeCounters _gamesPlayedVariables;
    Required<IntVariable> _currentLevel{"_currentLevel"};
    ModeCounters _gamemodeGamesWon;
    std::vector<int> gamesPlayedEvents = DefaultGamesPlayedEvents();
    ListenerList<> onGamesPlayedValueChanged;
    // Sends the parameterless "games_played_1000"; none: not sent.
    Optional<AnalyticsEventsHandler> _analyticsEventsHandler{"_analyticsEventsHandler"};

    static std::vector<int> DefaultGamesPlayedEvents();

    int GetTotalGamesPlayed() const;
    // The mode's games-played count; 0 for a mode without a counter.
    int operator[](const GameModeBase* mode) const;
    // The counters summed over the solo modes and over the opponent modes (the modes say which).
    int GetSoloGamesPlayed() const;
    int GetOpponentGamesPlayed() const;
    // The mode's won count; for a mode without a won counter, its games-played count.
    int GetWonGames(const GameModeBase* mode) const;
    // Counts the current match; called only by PlayerStatsHandler.
    void OnMatchCompleted();

    IntVariable* GamesPlayedVariable(const GameModeBase* mode) const;
    IntVariable* GamesWonVariable(const GameModeBase* mode) const;

  private:
    int SumOf(bool (GameModeBase::*kind)() const) const;
};

}  // namespace kestro
