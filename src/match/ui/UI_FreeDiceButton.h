#pragma once
// The free-dice popup's button: a rewarded ad grants the request's dice, counted up while they fly to
// the dice display; input is held by the "free_dice_collect" process from before the fly-in starts
// until the dice have landed, then the popup closes and the button shows again 0.25 s later.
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

class KestroResource;
class ProcessesVariable;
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

// The popup around the button; it holds the request it was opened with.
class UI_FreeDicePopupBehaviour : public UIBehaviour {
  public:
    FreeDicePopupData PopupData;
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
