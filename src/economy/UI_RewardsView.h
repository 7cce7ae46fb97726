#pragma once
// The reward popup's view: when the popup opens, its slot takes the request's first line and the
// Collect and Double buttons show.
#include "foundation/Reference.h"
#include "foundation/UIBehaviour_Component.h"

namespace kestro {

class UI_RewardsCollectBehaviour;

namespace Kestro {

class UI_ItemContainer;

class UI_RewardsView : public UIBehaviour_Component {
  public:
    Required<UI_RewardsCollectBehaviour> _rewardsCollectBehaviour{"_rewardsCollectBehaviour"};
    Required<UI_ItemContainer> _resourceReward{"_resourceReward"};
    Required<engine::Node> _collectButtons{"_collectButtons"};

    void Activated() override;
};

}  // namespace Kestro
}  // namespace kestro
