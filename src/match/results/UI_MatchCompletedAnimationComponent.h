#pragma once
// Base of every animated piece of the results screen (counters, title, reward views, coin bar...).
// It is activated and deactivated with the screen; ActivateAnimation runs on activation only while the
// results behaviour above it says the animation is to be shown.
//
//   class UI_CoinBar : public UI_MatchCompletedAnimationComponent {
//       void ActivateAnimation() override { StartFill(); }
//   };
#include "foundation/UIBehaviour_Component.h"

namespace kestro {

class UI_MatchCompletedBehaviour;

class UI_MatchCompletedAnimationComponent : public UIBehaviour_Component {
  public:
    void Activated() override;
    virtual void ActivateAnimation() {}
    // The results behaviour among this node's ancestors (itself included), looked up once; null when the
    // piece sits outside a results screen.
    UI_MatchCompletedBehaviour* ResultsBehaviour();

  private:
    UI_MatchCompletedBehaviour* _uiMatchCompletedBehaviour = nullptr;
    bool _lookedUp = false;
};

}  // namespace kestro
