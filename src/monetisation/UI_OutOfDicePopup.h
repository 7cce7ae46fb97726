#pragma once
// The out-of-dice popup's behaviour: opens its first state when the out-of-dice event is raised, and
// reports the popup's showing and closing to analytics ("out_of_rolls_popup").
#include "foundation/Events.h"
#include "foundation/UIBehaviour.h"

namespace kestro {

class UI_OutOfDicePopup : public UIBehaviour {
  public:
    Required<SimpleEvent> _onOpenOufOfDicePopup{"_onOpenOufOfDicePopup"};

    void OnEnable() override;
    void OnDisable() override;
    void OnClosed() override;
    void OnOpenPopup();

  private:
    void Report(const char* action);
    Subscription openSub_;
};

}  // namespace kestro
