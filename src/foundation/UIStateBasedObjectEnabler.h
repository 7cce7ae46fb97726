#pragma once
// Fades a canvas group in while one of chosen states is focused (or, inverted, while none is), and
// lets it take touches only then. Popups change it only with _checkPopups.
#include <vector>

#include "engine/Tween.h"
#include "engine/scene/Canvas.h"
#include "foundation/Subscription.h"
#include "foundation/UIStateBase.h"

namespace kestro {

class UIStateBasedObjectEnabler : public engine::Component {
  public:
    Required<engine::CanvasGroup> _content{"_content"};
    std::vector<UIStateBase*> _ignoreStates;
    std::vector<UIStateBase*> _states;
    bool _checkPopups = false;
    bool _inverse = false;
    float _fadeDuration = 0.2f;
    bool _isActivated = false;
    engine::TweenPtr _fadeTween;

    void CheckActivation(UIStateBase* state, bool isPopup);
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    Subscription stateSub_;
};

}  // namespace kestro
