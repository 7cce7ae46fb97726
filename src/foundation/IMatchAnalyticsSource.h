#pragma once
// What the game analytics read of the match just set up or ended: its mode, stopwatch and totals, the
// games played, and the computer opponent's personality. Foundation sees none of these; the side that
// does implements this and the progress content wires it to AnalyticsEventsHandler.
#include <string>

namespace kestro {

class IMatchAnalyticsSource {
  public:
    struct OpponentPersonality {
        float wiseness = 0;
        float aggressiveness = 0;
        float luckiness = 0;
        float kestroFreakness = 0;
    };

    virtual ~IMatchAnalyticsSource() = default;

    // The running mode's key ("gamemodeName"); empty without a match.
    virtual std::string ModeName() const = 0;
    // What kind of match it is; all false without a match.
    virtual bool IsLocalMultiplayerMode() const = 0;
    virtual bool IsBotMode() const = 0;
    // A second player's score decides win, draw or loss.
    virtual bool IsOpponentMode() const = 0;
    virtual int GetTotalGamesPlayed() const = 0;
    // The running mode's games-played count; 0 for a mode without a counter.
    virtual int ModeGamesPlayed() const = 0;
    // The match stopwatch's elapsed seconds.
    virtual float MatchSeconds() const = 0;
    virtual int GetTotalScoreForPlayer(int playerIndex) const = 0;
    virtual OpponentPersonality Opponent() const = 0;
};

}  // namespace kestro
