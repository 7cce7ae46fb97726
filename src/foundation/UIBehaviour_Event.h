#pragma once
// A screen or popup that opens itself when an event asset is raised: raising `_activate` activates the
// behaviour's first state.
#include "foundation/Events.h"
#include "foundation/UIBehaviour.h"

namespace kestro {

class UIBehaviour_Event : public UIBehaviour {
  public:
    Required<SimpleEvent> _activate{"_activate"};
    virtual void OnActivate();
    void OnEnable() override;
    void OnDisable() override;

  private:
    Subscription activateSub_;
};

}  // namespace kestro
