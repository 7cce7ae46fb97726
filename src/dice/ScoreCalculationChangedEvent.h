#pragma once
// The category selected on the score card, by a cell or the computer opponent.
#include "foundation/Events.h"

namespace kestro {

class ScoreCalculationBase;

class ScoreCalculationChangedEvent : public GenericEvent<ScoreCalculationBase*> {};

}  // namespace kestro
