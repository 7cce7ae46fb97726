/*
 * Sets the slide's start from the bar's height once the base has applied the inset.
 */
#include "shell/UI_BottomNavBarSafeAreaExpand.h"

namespace kestro {

void UI_BottomNavBarSafeAreaExpand::Apply() {
    UI_BottomSafeAreaExpand::Apply();
    _paramOpenMove->startPosition = {0, -GetNode().rect.sizeDelta.y};
}

}  // namespace kestro
