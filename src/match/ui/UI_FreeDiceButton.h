#pragma once
// The free-dice popup and its button: a rewarded ad grants the request's dice, credited at once in one
// commit with the grant's record (and the ad pack's watch), while the bar counts up as they fly to the
// dice display; input is held by the "free_dice_collect" process from before the fly-in starts until
// the dice have landed, then the popup closes and the button shows again 0.25 s later.
//
//   showFreeDice.Invoke(FreeDicePopupData{[&] { done(); }, "close_shop", "free_dice", 1, false});
#include <functional>
#include <string>

#include "engine/FrameLoop.h"
#include "engine/scene/Node.h"
#include "foundation/ButtonElement.h"
#include "foundation/Events.h"
#include "foundation/PlayCurrencyAnimationEvent.h"
#include "foundation/ObjectReference.h"
#include "foundation/UIBehaviour.h"
#include "foundation/Variables.h"

namespace kestro {

class CurrencyGrant;
class KestroResource;
class ProcessesVariable;
class ResourcesCollectionHandler;
class VisibleCurrencyHandler;
class RewardedAdsHandler;
class UISystem;

// The request that opens the free-dice popup.
struct FreeDicePopupData {
    std::function<void()> onComplete;
    std::string resourceSource;
    std::string rewardedAdPlacement;
    int diceAmount = 0;
    bool isSpecial = false;
};

// Where a screen shows its dice balance (the fly-in's end point).
class CurrencyButtonReference : public ObjectReference<engine::Node*> {};

// The request that opens the free-dice popup.
class FreeDicePopupEvent : public GenericEvent<FreeDicePopupData> {};

// The popup around the button; it holds the request it was opened with. While open it lifts the
// currency bar above the popups; the request's onComplete runs one frame after it closed.
class UI_FreeDicePopupBehaviour : public UIBehaviour {
  public:
    FreeDicePopupData PopupData;
    // None: the popup is opened by setting PopupData and activating its state directly.
    Optional<FreeDicePopupEvent> _onShowFreeDicePopup{"_onShowFreeDicePopup"};
    Optional<VisibleCurrencyHandler> _visibleCurrencyHandler{"_visibleCurrencyHandler"};
    Optional<BoolVariable> _shopNewUIEnabled{"_shopNewUIEnabled"};
    Optional<engine::Node> _blueTitleBgd{"_blueTitleBgd"};
    // Raised with the request when the popup opens (its amount label and ribbon redraw from it).
    ListenerList<> onRequestShown;

    void OnEnable() override;
    void OnDisable() override;
    void OnShowRequest(const FreeDicePopupData& request);
    void ActivateContent() override;
    void DeactivateContent() override;

  private:
    Subscription showSub_;
    bool lifted_ = false;
};

class UI_FreeDiceButton : public ButtonElement {
  public:
    static constexpr const char* kProcessName = "free_dice_collect";

    Required<UISystem> _uiSystem{"_uiSystem"};
    Required<KestroResource> _diceResource{"_diceResource"};
    Required<PlayCurrencyAnimationEvent> _onPlayCoinsAnimation{"_onPlayCoinsAnimation"};
    // The ad pack's watch record; none: the watch is not recorded.
    Optional<BoolVariable> _adPackActive{"_adPackActive"};
    Optional<DateTimeListVariable> _adsWatched{"_adsWatched"};
    Required<RewardedAdsHandler> _rewardedAdsHandler{"_rewardedAdsHandler"};
    Required<ProcessesVariable> _globalInputBlocked{"_globalInputBlocked"};
    Required<CurrencyGrant> _currencyGrant{"_currencyGrant"};
    // How many free-dice pay-outs have been credited, committed with each one.
    Required<IntVariable> _freeDiceGranted{"_freeDiceGranted"};
    Required<ResourcesCollectionHandler> _resourcesCollectionHandler{"_resourcesCollectionHandler"};
    // Where the dice fly to, the first one set; none: the fly-in has no end point.
    Optional<CurrencyButtonReference> _homeCurrencyButtonReference{"_homeCurrencyButtonReference"};
    Optional<CurrencyButtonReference> _gameplayCurrencyButtonReference{"_gameplayCurrencyButtonReference"};
    Optional<engine::Node> _dicePosition{"_dicePosition"};  // none: the fly-in starts at the button
    // None: the popup the button sits in, found at Awake.
    Optional<UI_FreeDicePopupBehaviour> _freeDicePopupBehaviour{"_freeDicePopupBehaviour"};
    // Local time now (Unix seconds) for the ad-pack window; none: UTC from the context's clock.
    std::function<int64_t()> _localNow;

    void Awake() override;
    void OnButtonClick() override;
    void Reward();

  private:
    engine::FrameLoop* loop_ = nullptr;
};

}  // namespace kestro
