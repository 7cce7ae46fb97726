#pragma once
// Base of every child component of a screen or popup: the owning UIBehaviour calls Activated when it
// opens and Deactivated when it closes. Derived views override both and call the base.
#include "engine/scene/Node.h"
#include "foundation/Reference.h"

namespace kestro {

class UIBehaviour;

class UIBehaviour_Component : public engine::Component {
  public:
    virtual void Activated() { _activated = true; }
    virtual void Deactivated() { _activated = false; }
    bool IsActive() const { return _activated; }
    // The nearest behaviour on this node or above it (inactive ones included), looked up once.
    UIBehaviour* Behaviour();
    bool WantsUpdate() const override { return false; }

  protected:
    bool _activated = false;

  private:
    Optional<UIBehaviour> _behaviour{"_behaviour"};
};

}  // namespace kestro
