#pragma once
// Keeps the bottom navigation bar clear of the device's bottom inset: as the bottom expander, the bar
// grows by the safe area's bottom from the size it had when created, and its opening slide starts just
// below the screen edge.
#include "engine/scene/Node.h"
#include "foundation/Reference.h"
#include "foundation/SafeAreaExpanders.h"
#include "shell/UIAnimation_AnchoredMove.h"

namespace kestro {

class UI_BottomNavBarSafeAreaExpand : public UI_BottomSafeAreaExpand {
  public:
    // The bar's opening slide (start position and end value).
    Required<AnchoredMoveParameters> _paramOpenMove{"_paramOpenMove"};

    void Apply() override;
};

}  // namespace kestro
