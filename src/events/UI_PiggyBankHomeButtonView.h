#pragma once
// The piggy bank's home button: shown only while a bank is open. Until the popup has been opened once
// in the open period it plays its highlight animations, afterwards its idle ones.
#include <vector>

#include "engine/scene/Node.h"
#include "foundation/Subscription.h"
#include "foundation/UIBehaviour_Component.h"

namespace kestro {

class AnimationController;
class PiggyBankSystem;

class UI_PiggyBankHomeButtonView : public UIBehaviour_Component {
  public:
    Required<PiggyBankSystem> _system{"_system"};
    Required<engine::Node> button{"button"};
    std::vector<AnimationController*> animationsIdle;
    std::vector<AnimationController*> animationsHighlight;
    // Shown while highlighting (a stand-in for the highlight animations' look).
    Optional<engine::Node> highlight{"highlight"};
    bool isAnimationPlaying = false;
    bool isHighlight = false;

    void Activated() override;
    void Deactivated() override;
    void Refresh();

  private:
    void StartAnimation();
    void StopAnimation();
    SubscriptionBag subs_;
};

}  // namespace kestro
