#pragma once
// What the computer opponent's turn needs of the running match beyond the cards: which card is its
// own, whether its rolls are shown, the commit, and which mode's match it began in. The match hub
// implements it; the dice never see a game mode.
#include <string>

#include "dice/IDiceGameplayHandler.h"

namespace kestro {

class Asset;
class ScoreCalculationBase;

class IBotGameplayHandler : public IDiceGameplayHandler {
  public:
    // The running game mode as an identity only (null without a match): a turn compares it with the
    // one it began in to see whether its match still runs.
    virtual const Asset* RunningGameMode() const = 0;
    // Whether the running mode is played alone on the card (the opponent then plays card 0).
    virtual bool IsSoloMode() const = 0;
    // Whether the opponent's rolls and holds are shown step by step.
    virtual bool ShowOpponentRolls() const = 0;
    // Commits the category for the current player.
    virtual void PlayScore(ScoreCalculationBase& scoreCalculation) = 0;
    // The running mode's players and cards as compact JSON, for diagnostics; empty without a match.
    virtual std::string DescribePlayers() const = 0;
};

}  // namespace kestro
