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

    AdsSystem* _adsSystem = nullptr;
    DiceRollSystem* _diceRollSystem = nullptr;
    ItemResource* _diceResource = nullptr;
    IntVariable* _inputBlocked = nullptr;
    BoolVariable* _freeBonusRoll = nullptr;
    UIStateBase* _shopState = nullptr;
    IntVariable* _bonusRollsApplied = nullptr;
    GameplayHandler* _gameplayHandler = nullptr;
    AudioData* _bonusRollSFX = nullptr;
    AudioData* _rollSFX = nullptr;
    SimpleEvent* _onBonusRoll = nullptr;
    BoolVariable* _shopCoinsSelected = nullptr;
    BoolVariable* _bonusRollWithAdActive = nullptr;
    BoolVariable* _bonusRollHighCPM = nullptr;
    IntVariable* _bonusRollWithAdDaysLastPurchase = nullptr;
    IntVariable* _bonusRollWithAdDaysPlayed = nullptr;
    IntVariable* _firstOpenTimeStamp = nullptr;
    PurchasesDataVariable* _purchasesData = nullptr;
    RewardedAdsHandler* _rewardedAdsHandler = nullptr;
    DateTimeListVariable* _adsWatched = nullptr;
    AdPackHandler* _adPackHandler = nullptr;
    IntVariable* _currentPlayerIndex = nullptr;
    HapticData* _onBonusRollHaptic = nullptr;
    engine::Node* _defaultContainer = nullptr;
    engine::Node* _highCPMContainer = nullptr;
    engine::Node* _freeContainer = nullptr;
    engine::Node* _priceContainer = nullptr;
    engine::Node* _adContainer = nullptr;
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
    UI_BonusRollButton* _bonusRollButton = nullptr;
    bool _isHighCPM = false;
    void OnButtonClick() override {
        if (_bonusRollButton) _bonusRollButton->OnButtonClick(_isHighCPM);
    }
};

class UI_RestartTurnButton : public ButtonElement {
  public:
    DiceRollSystem* _diceRollSystem = nullptr;
    GameplayHandler* _gameplayHandler = nullptr;
    UIStateBase* _shopState = nullptr;
    IntVariable* _inputBlocked = nullptr;
    KestroResource* _bonusRolls = nullptr;
    AudioData* _restartTurnSFX = nullptr;
    IntVariable* _restartTurnCost = nullptr;
    BoolVariable* _freeRestartTurn = nullptr;
    IntVariable* _restartTurnsApplied = nullptr;
    BoolVariable* _shopCoinsSelected = nullptr;
    engine::Node* _freeContainer = nullptr;
    engine::Node* _priceContainer = nullptr;
    engine::Text* _priceText = nullptr;

    void OnEnable() override;
    void OnButtonClick() override;
};

}  // namespace kestro
