/*
 * Keeps the played and won counters per game mode and derives totals from them. OnMatchCompleted
 * is the one place here that changes them: it counts a win, raises the level and the played
 * counter, sends milestones for the new total and then tells the listeners. The totals are summed
 * from the counters on each call, so there is no second number to keep in step.
 */
#include "shell/GamesPlayedHandler.h"

#include <algorithm>
#include <string>

#include "foundation/AnalyticsEventsHandler.h"
#include "foundation/AttributionCommands.h"
#include "foundation/GameContext.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"

namespace kestro {

namespace {
// The first entry for a mode wins. Null means either an unknown mode or an entry without a
// counter, and callers treat the two alike.
IntVariable* Lookup(const GamesPlayedHandler::ModeCounters& counters, const GameModeBase* mode) {
    if (!mode) return nullptr;
    for (auto& [m, v] : counters)
        if (m == mode) return v;
    return nullptr;
}

void Increment(IntVariable& v) {
    v.SetValue(v.Value() + 1);
}
}  // namespace

std::vector<int> GamesPlayedHandler::DefaultGamesPlayedEvents() {
    std::vector<int> list = {1,   2,   3,   4,   5,   6,   7,   10,  12,  15,  17,  20,
                             25,  30,  40,  50,  60,  70,  75,  80,  90,  100, 125, 150,
                             175, 200, 300, 350, 400, 500, 600, 700, 750, 800, 900, 1000};
    // The two loops add 1250, 1500 and so on to 5000, then 5500, 6000 and so on to 10000. Totals
    // above that match no milestone.
    for (int n = 1250; n <= 5000; n += 250) list.push_back(n);
    for (int n = 5500; n <= 10000; n += 500) list.push_back(n);
    return list;
}

IntVariable* GamesPlayedHandler::GamesPlayedVariable(const GameModeBase* mode) const {
    return Lookup(_gamesPlayedVariables, mode);
}

IntVariable* GamesPlayedHandler::GamesWonVariable(const GameModeBase* mode) const {
    return Lookup(_gamemodeGamesWon, mode);
}

int GamesPlayedHandler::GetTotalGamesPlayed() const {
    int total = 0;
    for (auto& [mode, counter] : _gamesPlayedVariables)
        if (counter) total += counter->Value();
    return total;
}

int GamesPlayedHandler::operator[](const GameModeBase* mode) const {
    IntVariable* counter = GamesPlayedVariable(mode);
    return counter ? counter->Value() : 0;
}

// Takes the mode's predicate as a member pointer, so the solo and opponent sums share one loop. An
// entry without a mode or a counter adds nothing.
int GamesPlayedHandler::SumOf(bool (GameModeBase::*kind)() const) const {
    int total = 0;
    for (auto& [mode, counter] : _gamesPlayedVariables)
        if (mode && counter && (mode->*kind)()) total += counter->Value();
    return total;
}

int GamesPlayedHandler::GetSoloGamesPlayed() const {
    return SumOf(&GameModeBase::IsSoloMode);
}

int GamesPlayedHandler::GetOpponentGamesPlayed() const {
    return SumOf(&GameModeBase::IsOpponentMode);
}

int GamesPlayedHandler::GetWonGames(const GameModeBase* mode) const {
    if (IntVariable* won = GamesWonVariable(mode)) return won->Value();
    return (*this)[mode];
}

void GamesPlayedHandler::OnMatchCompleted() {
    GameModeBase* mode = _gameplayHandler->gameMode();
    if (!mode) {
        Context().logging.Kestro().Error("Games played: a match completed without a game mode");
        return;
    }
    // A draw is no win.
    if (IntVariable* won = GamesWonVariable(mode);
        won && mode->GetTotalPlayerScore(0) > mode->GetTotalPlayerScore(1))
        Increment(*won);

    // The win above is already counted by now. A mode with a won counter but no played counter
    // therefore leaves the level, the milestones and the listeners untouched.
    IntVariable* played = GamesPlayedVariable(mode);
    if (!played) return;
    Increment(*_currentLevel);
    Increment(*played);

    // Taken after the increment, so it includes this match: 99 before gives 100 here and sends
    // "games_played_100".
    const int total = GetTotalGamesPlayed();
    // Only an exact hit counts: with the default list a total of 8 sends nothing, while 10 does.
    if (std::find(gamesPlayedEvents.begin(), gamesPlayedEvents.end(), total) != gamesPlayedEvents.end())
        Context().facade.Execute(AttributionCommands::TrackEvent, "games_played_" + std::to_string(total));
    if (total == 1000 && _analyticsEventsHandler) _analyticsEventsHandler->LogEvent("games_played_1000");
    // Raised last, so that listeners read the updated counters.
    onGamesPlayedValueChanged.Raise();
}

}  // namespace kestro
