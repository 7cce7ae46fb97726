#pragma once
// Closes every input of the match screen once its match is completed, until the screen is opened
// again or a new match is set up on it (a rematch): between the last box and the screen's exit the
// action area still shows a roll for the next turn, and no tap (nor the back key, which presses the
// back button) may start one.
#include "engine/scene/Canvas.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/UIBehaviour_Component.h"

namespace kestro {

class UI_CompletedMatchInputGate : public UIBehaviour_Component {
  public:
    Required<SimpleEvent> _onMatchCompleted{"_onMatchCompleted"};
    Required<SimpleEvent> _onGameSetupComplete{"_onGameSetupComplete"};
    // Over the whole of the screen's content.
    Required<engine::CanvasGroup> _content{"_content"};

    void Activated() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    SubscriptionBag subs_;
};

}  // namespace kestro
