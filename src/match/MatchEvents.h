#pragma once
// The event assets a match raises and hears that carry match types: a game mode to start, a
// score-card key that was played, and the category selected on the card (by a cell or the opponent).
#include "dice/DiceCombinationData.h"
#include "foundation/Events.h"

namespace kestro {

class GameModeBase;
class ScoreCalculationBase;

// "Start a match in this game mode" (game-mode buttons, next match, rematch, tutorial, live events).
class GameModeBaseEvent : public GenericEvent<GameModeBase*> {};
// A score-card key, raised after each commit.
class DiceCombinationEvent : public GenericEvent<DiceCombinationData> {};
// The category selected on the score card.
class ScoreCalculationChangedEvent : public GenericEvent<ScoreCalculationBase*> {};

}  // namespace kestro
