#pragma once
// The event assets a match raises and hears that carry match types: a game mode to start, a
// score-card key that was played, and (from the dice, which the opponent raises too) the category
// selected on the card.
#include "dice/DiceCombinationData.h"
#include "dice/ScoreCalculationChangedEvent.h"
#include "foundation/Events.h"

namespace kestro {

class GameModeBase;

// "Start a match in this game mode" (game-mode buttons, next match, rematch, tutorial, live events).
class GameModeBaseEvent : public GenericEvent<GameModeBase*> {};
// A score-card key, raised after each commit.
class DiceCombinationEvent : public GenericEvent<DiceCombinationData> {};

}  // namespace kestro
