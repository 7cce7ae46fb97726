#pragma once
// A tutorial the controller can start: a guided match or another feature's walk-through.
#include "foundation/Asset.h"

namespace kestro {

class DiceBehavior;

class TutorialBase : public Asset {
  public:
    // A face for a die the tutorial does not script: uniform 1 to 6.
    virtual int GetDiceValue(DiceBehavior& die);
    // Starts the tutorial.
    virtual void Initialize() {}
};

}  // namespace kestro
