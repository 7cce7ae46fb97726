#pragma once
// The chest view's part of the game-wide skip switch: the view offers its skip step only when both the
// game's skip-animations setting and the view's own flag allow it.
//
//   chest._kestroSkipAnimationsEnabled =
//   &registry.Get<BoolVariable_Configurable>("Kestro_SkipAnimationsEnabled"); chest._skipAnimationEnabled =
//   true; if (chest.SkipAnimationEnabled()) AddSkipStep();   // asked when the opening sequence is built
#include "economy/UI_ChestOpeningAnimation.h"
#include "foundation/Variables.h"

namespace kestro {

class UI_ChestOpeningAnimationKestro : public UI_ChestOpeningAnimation {
  public:
    Required<BoolVariable> _kestroSkipAnimationsEnabled{"_kestroSkipAnimationsEnabled"};

    bool SkipAnimationEnabled() const override {
        return _skipAnimationEnabled && _kestroSkipAnimationsEnabled && _kestroSkipAnimationsEnabled->Value();
    }
};

}  // namespace kestro
