#pragma once
// The results screen's behaviour: opens when the match-completed event fires and says, through
// ShowAnimation, whether its animated pieces play. Deciding whether the screen opens and whether an
// interstitial comes first belongs to OnActivate.
#include "foundation/UIBehaviour_Event.h"

namespace kestro {

class UI_MatchCompletedBehaviour : public UIBehaviour_Event {
  public:
    // True from the moment the screen decides to open until its content is deactivated.
    bool ShowAnimation = false;

    void OnActivate() override;
    void DeactivateContent() override;
};

}  // namespace kestro
