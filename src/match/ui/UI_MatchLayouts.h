#pragma once
// Shows the board layout the running mode names (the one-player or the two-player layout) and hides
// the other. It sits on a node that stays active while the match screen is closed, so a mode set up
// behind another screen finds its layout in place when the screen opens.
#include "engine/scene/Node.h"
#include "foundation/Subscription.h"
#include "match/MatchVariables.h"

namespace kestro {

class UI_MatchLayouts : public engine::Component {
  public:
    Required<MatchLayoutVariable> _activeLayout{"_activeLayout"};
    Required<engine::Node> _soloLayout{"_soloLayout"};
    Required<engine::Node> _opponentLayout{"_opponentLayout"};

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }
    void Refresh();

  private:
    Subscription layoutSub_;
};

}  // namespace kestro
