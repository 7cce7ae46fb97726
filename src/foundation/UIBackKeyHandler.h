#pragma once
// The device's back key (Escape on the desktop): a back move of the navigation, as a back button does.
#include "engine/scene/Scene.h"
#include "foundation/UISystem.h"

namespace kestro {

class UIBackKeyHandler : public engine::Component {
  public:
    Required<UISystem> _uiSystem{"_uiSystem"};
    void Update() override {
        if (_uiSystem && GetScene() && GetScene()->BackPressedThisFrame()) _uiSystem->OnBack();
    }
};

}  // namespace kestro
