#pragma once
// The piggy-bank popup's read-only pieces. Each redraws from the bank's record when the popup
// activates it (and when the tutorial ends), not on later changes of the record:
//   UI_PiggyBankDiceAmountText   the dice in the bank;
//   UI_PiggyBankIAPPriceText     the store price of the pack the buy button offers;
//   UI_PiggyBankPigIcon          the full pig once the bank holds its maximum;
//   UI_PiggyBankProgressBar      a two-part bar: up to the minimum, then from the minimum to the maximum;
//   UI_PiggyBankPopupTimerText   the time left of an open bank (zero otherwise), every timer tick.
#include <vector>

#include "economy/UI_LocalizedTimerWithOffsetText.h"
#include "engine/scene/Graphic.h"
#include "foundation/ProgressBar.h"
#include "foundation/UIBehaviour_Component.h"

namespace kestro {

class IAP_PiggyBank;
class PiggyBankSystem;

class IPiggyBankUIElement {
  public:
    virtual ~IPiggyBankUIElement() = default;
    virtual void UpdateView() = 0;
};

// A popup piece that redraws when the popup activates it.
class UI_PiggyBankElement : public UIBehaviour_Component, public IPiggyBankUIElement {
  public:
    Required<PiggyBankSystem> _system{"_system"};
    void Activated() override {
        UIBehaviour_Component::Activated();
        UpdateView();
    }
};

class UI_PiggyBankDiceAmountText : public UI_PiggyBankElement {
  public:
    Required<engine::Text> _text{"_text"};
    void UpdateView() override;
};

// The pack the bank offers now: the final one once full, else the milestone one.
IAP_PiggyBank* OfferedPiggyBankPack(const PiggyBankSystem& system, IAP_PiggyBank* milestone,
                                    IAP_PiggyBank* finalMilestone);

class UI_PiggyBankIAPPriceText : public UI_PiggyBankElement {
  public:
    Required<IAP_PiggyBank> milestoneIAP{"milestoneIAP"};
    Required<IAP_PiggyBank> finalMilestoneIAP{"finalMilestoneIAP"};
    Required<engine::Text> _text{"_text"};
    void UpdateView() override;
};

class UI_PiggyBankPigIcon : public UI_PiggyBankElement {
  public:
    Required<engine::Image> _image{"_image"};
    engine::Color pig1{1, 0.6f, 0.7f, 1};
    engine::Color pig2{1, 0.84f, 0.3f, 1};
    void UpdateView() override;
};

class UI_PiggyBankProgressBar : public UI_PiggyBankElement {
  public:
    std::vector<engine::Text*> minText;
    std::vector<engine::Text*> maxText;
    float progressBarMaxValueMin = 0.5f;
    float progressBarMinValueMax = 0.55f;
    float progressBarMaxValueMax = 1.0f;
    Optional<ProgressBar> _progressBar{"_progressBar"};  // none: the one on this node

    // The fill of `dice` in a bank of (min, max), clamped to 0..1.
    static float Fill(int dice, int min, int max, float maxValueMin, float minValueMax, float maxValueMax);
    void UpdateView() override;
};

class UI_PiggyBankPopupTimerText : public UI_LocalizedTimerWithOffsetText {
  public:
    Required<PiggyBankSystem> _system{"_system"};
    // Zero unless a bank is open; never negative, never more than the period (a clock moved back).
    TimeSpan GetRemainingTime() override;
};

}  // namespace kestro
