#pragma once
// The result of the finished (or last) match for the local player: a jigsaw piece match always
// reports Lose (the event judges its own target), a match without an opponent (local two-player
// included) Win, an opponent match (the mode says whether it is one) the comparison of the two totals.
#include <vector>

#include "foundation/Asset.h"
#include "match/EndGameState.h"

namespace kestro {

class GameModeBase;
class GameplayHandler;

class EndGameHandler : public Asset {
  public:
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    std::vector<GameModeBase*> _jigsawGameModes;

    EndGameState GetEndGameState() const;
};

}  // namespace kestro
