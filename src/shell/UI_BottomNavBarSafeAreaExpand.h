#pragma once
// Keeps the bottom navigation bar clear of the device's bottom inset: the bar grows by the inset from
// the size it had when created, and its opening slide starts just below the screen edge.
//
// Until the game has a safe-area system the inset is a plain value (0 on the desktop); that system,
// once it exists, sets it and calls ApplySafeArea at each change.
#include "engine/scene/Node.h"
#include "shell/UIAnimation_AnchoredMove.h"
#include "foundation/Reference.h"

namespace kestro {

class UI_BottomNavBarSafeAreaExpand : public engine::Component {
  public:
    // Bottom inset of the safe area, in canvas units.
    float bottomInset = 0;
    // The bar's authored size, taken when created.
    engine::Vec2 _startDeltaSize{0, 0};
    // The bar's opening slide (start position and end value).
    Required<AnchoredMoveParameters> _paramOpenMove{"_paramOpenMove"};

    virtual void ApplySafeArea();

    void Awake() override;
    void OnEnable() override { ApplySafeArea(); }
    bool WantsUpdate() const override { return false; }
};

}  // namespace kestro
