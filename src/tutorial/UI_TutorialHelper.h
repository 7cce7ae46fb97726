#pragma once
// Answers the tutorial helper requests of any tutorial: the helper character goes to the requested
// place and scale and slides in, with the text beside it when one is given. A request that comes while
// the previous one still plays waits for it; a hide request stops them all, hides both texts and puts
// the helper back where it was authored.
#include <functional>
#include <vector>

#include "engine/Tween.h"
#include "engine/scene/Node.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "tutorial/ShowTutorialHelperEvent.h"

namespace kestro {

class TutorialTextPanel;

class UI_TutorialHelper : public engine::Component {
  public:
    Required<ShowTutorialHelperEvent> _onShowHelper{"_onShowHelper"};
    Required<SimpleEvent> _onHideHelper{"_onHideHelper"};
    Required<TutorialTextPanel> _tutorialTextPanel{"_tutorialTextPanel"};
    Required<engine::Node> _helper{"_helper"};
    // Local position (z carried).
    engine::Vec3 _helperDefaultPosition{};
    engine::SequencePtr _sequence;

    void ShowHelper(const ShowTutorialHelperData& data);
    void HideHelper();
    // Requests still to play or playing.
    size_t Pending() const;

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    void KillAll();
    void Enqueue(const engine::SequencePtr& s, std::function<void()> onDone);
    std::vector<engine::SequencePtr> queue_;
    SubscriptionBag subs_;
};

}  // namespace kestro
