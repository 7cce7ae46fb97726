#pragma once
// The out-of-dice popup's behaviour: opens its first state when the out-of-dice event is raised, and
// reports the popup's steps to analytics ("out_of_rolls_popup" with its "action"). Its exclusive pack's
// buy button and its ad pack's tracker report the pack taken and the ad's dice granted, and the popup
// closes after their fly-ins.
#include "foundation/Events.h"
#include "foundation/UIBehaviour.h"
#include "monetisation/IAP_BuyButtonPack.h"

namespace kestro {

class UISystem;

class UI_OutOfDicePopup : public UIBehaviour {
  public:
    Required<SimpleEvent> _onOpenOufOfDicePopup{"_onOpenOufOfDicePopup"};

    void OnEnable() override;
    void OnDisable() override;
    void OnClosed() override;
    void OnOpenPopup();
    void Report(const char* action);

  private:
    Subscription openSub_;
};

// The exclusive pack: the pack button's grant path, reported, then back one step once the dice landed.
class IAP_BuyButtonOutOfDice : public IAP_BuyButtonBase {
  public:
    Required<UISystem> _uiSystem{"_uiSystem"};
    Required<UI_OutOfDicePopup> _popup{"_popup"};

  protected:
    void PurchaseSucceeded(const PackGrant& grant) override;
    void OnAnimationCompleted() override;
};

// The ad pack button's tracker inside the popup.
class UI_OutODiceAdPackTracker : public engine::Component {
  public:
    Required<UI_OutOfDicePopup> _popup{"_popup"};
    void TrackFreeDiceRewarded() { _popup->Report("free_dice_rewarded"); }
    bool WantsUpdate() const override { return false; }
};

}  // namespace kestro
