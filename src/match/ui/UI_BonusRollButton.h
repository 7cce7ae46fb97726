#pragma once
// The in-match boosters offered once the regular rolls of a turn are used:
//   UI_BonusRollButton    one more roll: bought with one die, taken free, or earned with a rewarded ad
//                         (the high-revenue ad variant also awards an extra die first)
//   UI_RestartTurnButton  the turn again from a blank roll: bought with dice or taken free
// Without enough dice both open the shop with dice selected. What the bonus roll offers and what a tap
// on it does is the bonus-roll offer's answer (BonusRollOffer); the button shows it and carries it out.
#include <functional>
#include <string>

#include "engine/FrameLoop.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "foundation/AudioSystem.h"
#include "foundation/ButtonElement.h"
#include "foundation/Events.h"
#include "foundation/Haptics.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"
#include "monetisation/BonusRollOffer.h"

namespace kestro {

class AdPackHandler;
class AdsSystem;
class CurrencyGrant;
class ResourcesCollectionHandler;
class DiceRollSystem;
class GameplayHandler;
class ItemResource;
class KestroResource;
class PurchasesDataVariable;
class RewardedAdsHandler;
class UIStateBase;

class UI_BonusRollButton : public engine::Component {
  public:
    using BonusRollButtonState = BonusRollOffer::State;

    Required<AdsSystem> _adsSystem{"_adsSystem"};
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    Required<ItemResource> _diceResource{"_diceResource"};
    Required<IntVariable> _inputBlocked{"_inputBlocked"};
    Required<BoolVariable> _freeBonusRoll{"_freeBonusRoll"};
    Required<UIStateBase> _shopState{"_shopState"};
    Required<IntVariable> _bonusRollsApplied{"_bonusRollsApplied"};
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<AudioData> _bonusRollSFX{"_bonusRollSFX"};
    Required<AudioData> _rollSFX{"_rollSFX"};
    Required<SimpleEvent> _onBonusRoll{"_onBonusRoll"};
    Required<BoolVariable> _shopCoinsSelected{"_shopCoinsSelected"};
    Required<BoolVariable> _bonusRollWithAdActive{"_bonusRollWithAdActive"};
    Required<BoolVariable> _bonusRollHighCPM{"_bonusRollHighCPM"};
    Required<IntVariable> _bonusRollWithAdDaysLastPurchase{"_bonusRollWithAdDaysLastPurchase"};
    Required<IntVariable> _bonusRollWithAdDaysPlayed{"_bonusRollWithAdDaysPlayed"};
    Required<IntVariable> _firstOpenTimeStamp{"_firstOpenTimeStamp"};
    Required<PurchasesDataVariable> _purchasesData{"_purchasesData"};
    Required<RewardedAdsHandler> _rewardedAdsHandler{"_rewardedAdsHandler"};
    Required<DateTimeListVariable> _adsWatched{"_adsWatched"};
    Required<AdPackHandler> _adPackHandler{"_adPackHandler"};
    Required<IntVariable> _currentPlayerIndex{"_currentPlayerIndex"};
    Optional<HapticData> _onBonusRollHaptic{"_onBonusRollHaptic"};  // none: the bonus roll plays no haptic
    // The extra die's credit and its count-up on the bar (none in screens built without the economy:
    // the die is then awarded without a record).
    Optional<ResourcesCollectionHandler> _resourcesCollectionHandler{"_resourcesCollectionHandler"};
    Optional<CurrencyGrant> _currencyGrant{"_currencyGrant"};
    Optional<IntVariable> _extraDiceGranted{"_extraDiceGranted"};
    Required<engine::Node> _defaultContainer{"_defaultContainer"};
    Required<engine::Node> _highCPMContainer{"_highCPMContainer"};
    Required<engine::Node> _freeContainer{"_freeContainer"};
    Required<engine::Node> _priceContainer{"_priceContainer"};
    Required<engine::Node> _adContainer{"_adContainer"};
    float _diceRollDelay = 0.3f;
    ListenerList<> OnUpdateView;
    BonusRollButtonState _currentState = BonusRollButtonState::Price;
    bool _rolled = false;

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    void OnCurrentRollChanged();
    void UpdateView();
    void SetState(BonusRollButtonState state);
    bool CheckAdBonusRoll();
    bool IsHighCpm() const;
    void OnButtonClick(bool isHighCPM);
    void Roll();
    // The ad's reward: the extra die first (high-revenue ad), then the roll, then the watch is recorded.
    void AdRewardRoll(bool isHighCPM);
    // The die is credited and committed at once; only the bar's number counts up while it flies in.
    void AwardExtraDice(std::function<void()> done);

  private:
    int Balance() const;
    int64_t UtcNow() const;
    // The offer over the facts as they stand now.
    BonusRollOffer Offer() const;
    SubscriptionBag subs_;
    engine::FrameLoop* loop_ = nullptr;
};

// Routes a button's click to the bonus-roll button (the normal one, or the high-revenue ad one).
class UIButton_BonusRoll : public ButtonElement {
  public:
    Required<UI_BonusRollButton> _bonusRollButton{"_bonusRollButton"};
    bool _isHighCPM = false;
    void OnButtonClick() override { _bonusRollButton->OnButtonClick(_isHighCPM); }
};

class UI_RestartTurnButton : public ButtonElement {
  public:
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<UIStateBase> _shopState{"_shopState"};
    Required<IntVariable> _inputBlocked{"_inputBlocked"};
    Required<KestroResource> _bonusRolls{"_bonusRolls"};
    Required<AudioData> _restartTurnSFX{"_restartTurnSFX"};
    Required<IntVariable> _restartTurnCost{"_restartTurnCost"};
    Required<BoolVariable> _freeRestartTurn{"_freeRestartTurn"};
    Required<IntVariable> _restartTurnsApplied{"_restartTurnsApplied"};
    Required<BoolVariable> _shopCoinsSelected{"_shopCoinsSelected"};
    Required<engine::Node> _freeContainer{"_freeContainer"};
    Required<engine::Node> _priceContainer{"_priceContainer"};
    Required<engine::Text> _priceText{"_priceText"};

    void OnEnable() override;
    void OnButtonClick() override;
};

}  // namespace kestro
