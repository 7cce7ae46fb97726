#pragma once
// One tab of the home screen's bottom navigation bar. While one of `_possibleStates` is focused the
// tab shows whether its own screen is the open one: colour, icon scale, and no press on the open tab.
// Popups opening on top leave the tabs as they are.
#include <vector>

#include "engine/scene/Graphic.h"
#include "engine/scene/Selectable.h"
#include "foundation/Subscription.h"
#include "foundation/UIBehaviour_Component.h"
#include "foundation/Reference.h"

namespace kestro {

class UIStateBase;

class UI_BottomNavBarElementView : public UIBehaviour_Component {
  public:
    Required<UIStateBase> _activeState{"_activeState"};
    std::vector<UIStateBase*> _possibleStates;
    engine::Color _activeColor = engine::Color::White();
    engine::Color _inactiveColor = engine::Color::White();
    Required<engine::Node> _icon{"_icon"};
    float _activeScale = 1.2f;
    float _inactiveScale = 1.0f;
    float _time = 0.2f;
    Optional<engine::Image> _image{"_image"};
    Optional<engine::Button> _button{"_button"};
    // The look now applied; the authored look is the inactive one.
    bool _currentActive = false;

    void Activated() override;
    void Deactivated() override;
    void StateChanged(UIStateBase* state, bool isPopup);
    void UpdateView();

    void Awake() override;

  private:
    Subscription stateSub_;
};

}  // namespace kestro
