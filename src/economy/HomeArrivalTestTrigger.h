#pragma once
// The base of the start-up options' test requests (the game has no other caller of some rewards yet):
// a moment after home first shows, Raise runs once.
#include "engine/scene/Node.h"
#include "foundation/Reference.h"
#include "foundation/Subscription.h"
#include "foundation/UIStateBase.h"
#include "foundation/UISystem.h"

namespace kestro {

class HomeArrivalTestTrigger : public engine::Component {
  public:
    Required<UISystem> _uiSystem{"_uiSystem"};
    Required<UIStateBase> _homeState{"_homeState"};
    // Seconds after home shows, so that its bar is there to count.
    float _delay = 0.5f;

    void OnEnable() override;
    void OnDisable() override { stateSub_.Reset(); }
    bool WantsUpdate() const override { return false; }

  protected:
    virtual void Raise() = 0;

  private:
    bool raised_ = false;
    Subscription stateSub_;
};

}  // namespace kestro
