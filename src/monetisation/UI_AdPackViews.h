#pragma once
// The ad pack's views, in the shop and in the out-of-dice popup:
//   UI_AdPackAdButton      watches a rewarded ad for dice; the dice are credited at once with their grant
//                          record and the watch time (one commit), and the bar counts up while they fly in
//   UI_AdPackDiceHandler   shows the button while the window has room, else the cooldown
//   UI_AdPackCooldownText  the time until the oldest watch leaves the window (empty with none watched)
//   UI_AdPackActivator     the whole panel only while the ad pack is switched on
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "foundation/ButtonElement.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class AdPackHandler;
class CurrencyGrant;
class KestroResource;
class LocalizationSystem;
class PlayCurrencyAnimationEvent;
class ResourcesCollectionHandler;
class RewardedAdsHandler;
class UISystem;
class UI_OutODiceAdPackTracker;

class UI_AdPackAdButton : public ButtonElement {
  public:
    static constexpr const char* kPlacement = "ad_pack_dice";
    static constexpr const char* kSource = "free_dice";

    Required<AdPackHandler> _adPackHandler{"_adPackHandler"};
    Required<DateTimeListVariable> _adsWatched{"_adsWatched"};
    Optional<UISystem> _uiSystem{"_uiSystem"};  // none: nothing closes after the fly-in
    Required<KestroResource> _diceResource{"_diceResource"};
    int _diceRewardAmount = 5;
    Required<PlayCurrencyAnimationEvent> _onPlayDiceAnimation{"_onPlayDiceAnimation"};
    Required<RewardedAdsHandler> _rewardedAdsHandler{"_rewardedAdsHandler"};
    Required<CurrencyGrant> _currencyGrant{"_currencyGrant"};
    // How many ad-pack pay-outs have been credited, committed with each one.
    Required<IntVariable> _adPackDiceGranted{"_adPackDiceGranted"};
    Required<ResourcesCollectionHandler> _resourcesCollectionHandler{"_resourcesCollectionHandler"};
    bool _closeOnFinishAnim = false;
    Optional<UI_OutODiceAdPackTracker> _tracker{"_tracker"};  // none: outside the out-of-dice popup

    // Shows the ad only while the window has room: a view drawn before the window filled (another screen
    // paid meanwhile) never pays past the limit.
    void OnButtonClick() override;
    void Reward();
    void OnAnimationComplete();
};

class UI_AdPackDiceHandler : public engine::Component {
  public:
    Required<DateTimeListVariable> _adsWatched{"_adsWatched"};
    Required<BoolVariable> _adPackActive{"_adPackActive"};
    Required<AdPackHandler> _adPackHandler{"_adPackHandler"};
    Required<engine::Node> _adButton{"_adButton"};
    Optional<engine::Node> _cooldown{"_cooldown"};

    void OnEnable() override;
    void OnDisable() override { watchedSub_.Reset(); }
    bool WantsUpdate() const override { return false; }
    void Redraw();

  private:
    Subscription watchedSub_;
};

class UI_AdPackCooldownText : public engine::Component {
  public:
    Required<AdPackHandler> _adPackHandler{"_adPackHandler"};
    Required<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    Required<UI_AdPackDiceHandler> _adPackDiceHandler{"_adPackDiceHandler"};
    Required<engine::Text> _cooldownText{"_cooldownText"};

    void LateUpdate() override;
};

class UI_AdPackActivator : public engine::Component {
  public:
    Required<BoolVariable> _adPackActive{"_adPackActive"};
    Required<engine::Node> _adPackPanel{"_adPackPanel"};
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace kestro
