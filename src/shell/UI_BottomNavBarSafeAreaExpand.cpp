#include "shell/UI_BottomNavBarSafeAreaExpand.h"

namespace kestro {

void UI_BottomNavBarSafeAreaExpand::Awake() {
    _startDeltaSize = GetNode().rect.sizeDelta;
}

void UI_BottomNavBarSafeAreaExpand::ApplySafeArea() {
    const float height = _startDeltaSize.y + bottomInset;
    GetNode().rect.sizeDelta = {_startDeltaSize.x, height};
    if (_paramOpenMove) _paramOpenMove->startPosition = {0, -height};
}

}  // namespace kestro
