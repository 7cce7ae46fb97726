#pragma once
// A score category and the scene object of its row (the row tooltip's show request).
#include "dice/DiceCombinationData.h"
#include "foundation/Events.h"

namespace kestro {

class CombinationTypeTransformEvent : public Event_T2<DiceCombinationType, engine::Node*> {};

}  // namespace kestro
