#pragma once
// A bar whose fill slides in from the left: the fill rectangle's anchored x is -(w * (1 - fill)), w the
// bar's own width. FillAmount clamps to 0..1 and slides in 0.33 s; SetFillAmountInstant places at once.
#include "engine/Tween.h"
#include "engine/scene/Node.h"
#include "foundation/Reference.h"

namespace kestro {

class ProgressBar : public engine::Component {
  public:
    Required<engine::Node> _fillBar{"_fillBar"};
    float _fillAmount = 0;

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float value);
    virtual void UpdateView();
    virtual void SetFillAmountInstant(float value);
    void SetFillAmountEditor(float value) { SetFillAmountInstant(value); }

    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  protected:
    float BarWidth();
    engine::TweenPtr slide_;
};

}  // namespace kestro
