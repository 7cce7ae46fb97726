#pragma once
// The out-of-dice popup's behaviour: opens its first state when the out-of-dice event is raised, and
// reports the popup's steps to analytics ("out_of_rolls_popup" with its "action"). Its exclusive pack's
// buy button and its ad pack's tracker report the pack taken and the ad's dice granted, and the popup
// closes after their fly-ins.
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Random.h"
#include "engine/scene/Graphic.h"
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

// The ring of lights around the popup: from its activation to its deactivation, passes in which a random
// group of lights fades in together, stays lit, and goes out.
class UI_OutOfDiceLightsAnimation : public engine::Component {
  public:
    std::vector<engine::Image*> _lights;  // a missing light is skipped
    int _simultaneousLights = 3;
    float _lightOnDuration = 0.5f;
    engine::Random* _random = nullptr;  // none: the first lights in order

    // Up to `simultaneous` distinct indices drawn from 0 .. present.size() - 1, in draw order; a draw that
    // lands on a missing light (false in `present`) is spent without a pick.
    static std::vector<size_t> PickLights(const std::vector<bool>& present, int simultaneous,
                                          const std::function<int(int)>& below);
    std::vector<engine::Image*> GetRandomLights();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    void Pass();
    void AllOff();
    engine::TimerHandle next_;
    bool running_ = false;
};

}  // namespace kestro
