#pragma once
// The device's back key (Escape on the desktop): a back move of the navigation, as a back button does,
// unless the focused state takes the key itself (UIStateBase::onBackKey).
#include "engine/scene/Scene.h"
#include "foundation/UIStateBase.h"
#include "foundation/UISystem.h"

namespace kestro {

class UIBackKeyHandler : public engine::Component {
  public:
    Required<UISystem> _uiSystem{"_uiSystem"};
    void Update() override {
        if (!GetScene() || !GetScene()->BackPressedThisFrame()) return;
        // One taker per press: the state that was focused when the key went down.
        UIStateBase* focused = _uiSystem->GetFocusedState();
        if (focused && !focused->onBackKey.Empty())
            focused->onBackKey.Raise();
        else
            _uiSystem->OnBack();
    }
};

}  // namespace kestro
