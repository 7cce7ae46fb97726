/*
 * Runs two boosters of a turn, the extra roll and the turn restart, from what they show to what a
 * tap sets off. For the extra roll, changes in dice balance, watched ads or current roll redraw
 * the button from a freshly built offer, and a tap acts on the state last drawn. Whether bought,
 * free or earned with an ad, that roll goes through Roll, which freezes the view until a roll
 * change or a new enable. The restart button decides on its own from a free flag, a cost and a
 * balance.
 */
#include "match/ui/UI_BonusRollButton.h"

#include <algorithm>
#include <cmath>

#include "dice/DiceRollConfigurationBase.h"
#include "dice/DiceRollSystem.h"
#include "economy/CurrencyGrant.h"
#include "economy/Item.h"
#include "economy/KestroResource.h"
#include "economy/ResourcesCollectionHandler.h"
#include "economy/UI_RewardCollectionBase.h"
#include "engine/scene/Scene.h"
#include "foundation/FailSoft.h"
#include "foundation/GameContext.h"
#include "foundation/MovarinMilestonesHandler.h"
#include "foundation/UIStateBase.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"
#include "monetisation/AdPackHandler.h"
#include "monetisation/AdsSystem.h"
#include "monetisation/PurchasesDataVariable.h"
#include "monetisation/RewardedAdsHandler.h"

namespace kestro {

namespace {
void Show(engine::Node* n, bool on) {
    if (n) n->SetActive(on);
}
std::string ModeName(const GameplayHandler* hub) {
    return hub && hub->gameMode() ? hub->gameMode()->gamemodeName : std::string();
}
}  // namespace

int UI_BonusRollButton::Balance() const {
    // The match screen the tests build without the economy has no dice item.
    return KESTRO_FAIL_SOFT(!_diceResource, *this) ? 0 : _diceResource->variable->Value();
}

int64_t UI_BonusRollButton::UtcNow() const {
    return _gameplayHandler && _gameplayHandler->IsRegistered()
               ? _gameplayHandler->Context().clock.UtcNowSeconds()
               : 0;
}

void UI_BonusRollButton::OnEnable() {
    // Roll schedules through this pointer, so the component must have been enabled before any
    // roll.
    loop_ = &GetScene()->Loop();
    subs_.Clear();
    if (!KESTRO_FAIL_SOFT(!_diceResource, *this))
        subs_ += _diceResource->variable->Subscribe([this] { UpdateView(); });
    if (_adsWatched) subs_ += _adsWatched->Subscribe([this] { UpdateView(); });
    if (_diceRollSystem)
        subs_ += _diceRollSystem->onCurrentRollChanged.Add([this] { OnCurrentRollChanged(); });
    _rolled = false;
    UpdateView();
}

void UI_BonusRollButton::OnDisable() {
    subs_.Clear();
}

BonusRollOffer UI_BonusRollButton::Offer() const {
    BonusRollOffer::Facts facts;
    facts.diceBalance = Balance();
    facts.freeBonusRoll = _freeBonusRoll && _freeBonusRoll->Value();
    facts.withAdActive = _bonusRollWithAdActive && _bonusRollWithAdActive->Value();
    facts.highCpmActive = _bonusRollHighCPM && _bonusRollHighCPM->Value();
    facts.now = UtcNow();
    facts.firstOpen = _firstOpenTimeStamp ? _firstOpenTimeStamp->Value() : 0;
    facts.daysPlayed = _bonusRollWithAdDaysPlayed ? _bonusRollWithAdDaysPlayed->Value() : 0;
    if (_purchasesData && !_purchasesData->Value().purchasesData.empty())
        facts.lastPurchase = _purchasesData->Value().purchasesData.back().purchaseTimeStamp;
    facts.daysLastPurchase = _bonusRollWithAdDaysLastPurchase ? _bonusRollWithAdDaysLastPurchase->Value() : 0;
    // Passed as functions, so the ads are looked up only when the offer asks. They capture this
    // button, so the offer must not outlive it.
    facts.canWatchAd = [this] { return _adPackHandler && _adPackHandler->CanWatch(); };
    facts.highCpmAdLoaded = [this] { return IsHighCpm(); };
    return BonusRollOffer(std::move(facts));
}

void UI_BonusRollButton::OnCurrentRollChanged() {
    if (!BonusRollOffer::RollChangeEndsWait(_currentPlayerIndex ? _currentPlayerIndex->Value() : 0)) return;
    _rolled = false;
    UpdateView();
}

void UI_BonusRollButton::UpdateView() {
    // After a roll the view stays as it was, even when the balance or the watch list changes,
    // until _rolled is cleared.
    if (!GetNode().ActiveInHierarchy() || _rolled) return;
    OnUpdateView.Raise();
    const BonusRollOffer::View view = Offer().Shown();
    // The high-revenue view swaps out the default container and leaves the free, price and ad
    // containers untouched; SetState reverses the swap.
    if (view.highCpm) {
        _currentState = BonusRollButtonState::Ad;
        Show(_defaultContainer, false);
        Show(_highCPMContainer, true);
        return;
    }
    SetState(view.state);
}

void UI_BonusRollButton::SetState(BonusRollButtonState state) {
    _currentState = state;
    Show(_freeContainer, state == BonusRollButtonState::Free);
    Show(_priceContainer, state == BonusRollButtonState::Price);
    Show(_adContainer, state == BonusRollButtonState::Ad);
    Show(_defaultContainer, true);
    Show(_highCPMContainer, false);
}

bool UI_BonusRollButton::CheckAdBonusRoll() {
    return Offer().AdBonusRollAvailable();
}

bool UI_BonusRollButton::IsHighCpm() const {
    if (KESTRO_FAIL_SOFT(!_adsSystem, *this)) return false;
    const QY_Ad* ad = _adsSystem->rewardedAds.GetHighestPriorityLoadedAd();
    return ad && ad->adUnit.is_high_cpm;
}

void UI_BonusRollButton::OnButtonClick(bool isHighCPM) {
    if (_inputBlocked && _inputBlocked->Value() != 0) return;
    DiceRollConfigurationBase* config = _diceRollSystem ? _diceRollSystem->DiceRollConfiguration() : nullptr;
    if (config && !config->CanRoll()) return;
    using Action = BonusRollOffer::TapAction;
    // The tap is judged by the state last drawn, but with the balance as it stands now.
    const BonusRollOffer::Tap tap = BonusRollOffer::OnTap(_currentState, Balance(), isHighCPM);
    switch (tap.action) {
        case Action::OpenShop:
            if (!KESTRO_FAIL_SOFT(!_shopCoinsSelected, *this)) _shopCoinsSelected->SetValue(false);
            if (!KESTRO_FAIL_SOFT(!_shopState, *this)) _shopState->Activate();
            return;
        case Action::SpendDieAndRoll:
            // A positive balance means the dice item and its balance are there.
            if (_diceResource->variable->TrySpend(1, BonusRollOffer::SpendSource(ModeName(_gameplayHandler))))
                Roll();
            return;
        case Action::TakeFreeAndRoll:
            if (!KESTRO_FAIL_SOFT(!_freeBonusRoll, *this)) _freeBonusRoll->SetValue(false);
            Roll();
            return;
        // Nothing is granted at the tap: the roll, and the extra die if there is one, hang on the
        // first callback.
        case Action::ShowRewardedAd:
            if (KESTRO_FAIL_SOFT(!_rewardedAdsHandler, *this)) return;
            _rewardedAdsHandler->ShowRewardAd(tap.adPlacement, [this, isHighCPM] { AdRewardRoll(isHighCPM); },
                                              {}, {});
            return;
    }
}

void UI_BonusRollButton::Roll() {
    if (_onBonusRollHaptic) _onBonusRollHaptic->Play();
    // Set before the event and the counters below, so that a redraw they trigger finds the view
    // already frozen.
    _rolled = true;
    if (!KESTRO_FAIL_SOFT(!_onBonusRoll, *this)) _onBonusRoll->Invoke();
    // One hold is added now and taken off after the delayed roll has been started. Adding and
    // subtracting 1 keeps other holds intact: from 1 the value goes to 2 and back to 1, and taps
    // stay refused.
    if (!KESTRO_FAIL_SOFT(!_inputBlocked, *this)) _inputBlocked->SetValue(_inputBlocked->Value() + 1);
    loop_->CallAfter(
        _diceRollDelay,
        [this] {
            if (!KESTRO_FAIL_SOFT(!_rollSFX, *this)) _rollSFX->Play();
            if (!KESTRO_FAIL_SOFT(!_diceRollSystem, *this)) _diceRollSystem->BonusRoll();
            if (!KESTRO_FAIL_SOFT(!_inputBlocked, *this)) _inputBlocked->SetValue(_inputBlocked->Value() - 1);
        },
        &Life());
    if (!KESTRO_FAIL_SOFT(!_bonusRollsApplied, *this)) _bonusRollsApplied->SetValue(_bonusRollsApplied->Value() + 1);
    if (!KESTRO_FAIL_SOFT(!_bonusRollSFX, *this)) _bonusRollSFX->Play();
    if (_gameplayHandler && _gameplayHandler->IsRegistered())
        _gameplayHandler->Context().facade.Execute(MovarinCommands::FireMilestone,
                                                   std::string("user_bonus_roll"));
}

void UI_BonusRollButton::AdRewardRoll(bool isHighCPM) {
    auto finish = [this] {
        // Rolling first sets _rolled, so the change to _adsWatched below does not redraw the
        // button with a new offer.
        Roll();
        if (_adPackHandler) {
            _adPackHandler->RecordWatch();
            if (!KESTRO_FAIL_SOFT(!_adsWatched, *this)) _adsWatched->ForceSerialize();
        } else if (_adsWatched) {
            auto list = _adsWatched->Value();
            list.push_back(DateTime{UtcNow()});
            _adsWatched->SetValue(std::move(list));
            _adsWatched->ForceSerialize();
        }
    };
    // With the extra die, the roll and the watch record wait until AwardExtraDice calls finish,
    // after the fly-in.
    if (isHighCPM)
        AwardExtraDice(finish);
    else
        finish();
}

void UI_BonusRollButton::AwardExtraDice(std::function<void()> done) {
    // Without the dice item the die is skipped, but the roll the ad earned still goes ahead.
    if (KESTRO_FAIL_SOFT(!_diceResource, *this)) {
        done();
        return;
    }
    Resource* dice = _diceResource->variable;
    ResourcesCollectionHandler* display = _resourcesCollectionHandler;
    // Read before the credit, because the count-up starts from the old balance.
    const int before = dice->Value();
    // The bar keeps showing the old balance until the die lands.
    if (display) display->SetAnimationInProgress(*dice, true);
    if (_currencyGrant && _extraDiceGranted)
        _currencyGrant->Credit(*dice, 1, "bonus_roll_high_cpm", *_extraDiceGranted);
    else
        dice->Award(1, "bonus_roll_high_cpm");
    engine::Vec2 from = _highCPMContainer ? _highCPMContainer->rect.WorldCenter() : engine::Vec2{};
    // Rounding turns the progress into 0 or 1 die: from a balance of 4, p = 0.3 shows 4 and p =
    // 0.7 shows 5. It does nothing once landed has ended the animation, and it does not capture
    // the button, so it can run after the button is gone.
    auto progress = [display, dice, before](float p) {
        if (display && display->IsAnimationInProgress(*dice))
            display->SetDisplayValue(*dice, before + int(std::nearbyint(std::clamp(p, 0.f, 1.f))));
    };
    // The fly-in may end after this button is gone (the screens torn down mid-flight): the bar is put
    // right, the roll is not.
    auto landed = [display, dice, alive = Life().Watch(), done = std::move(done)] {
        if (display) display->SetAnimationInProgress(*dice, false);
        if (!alive.expired()) done();
    };
    // With no fly-in to wait for, the bar is released and the roll starts at once.
    if (!_diceResource->rewardCollectionBase) {
        landed();
        return;
    }
    _diceResource->rewardCollectionBase->OnCollected(from, std::move(landed), progress);
}

// ---------------------------------------------------------------------------------------------------

void UI_RestartTurnButton::OnEnable() {
    ButtonElement::OnEnable();
    const bool free = _freeRestartTurn && _freeRestartTurn->Value();
    Show(_freeContainer, free);
    Show(_priceContainer, !free);
    if (!KESTRO_FAIL_SOFT(!_priceText, *this)) _priceText->SetText(std::to_string(_restartTurnCost ? _restartTurnCost->Value() : 0));
}

void UI_RestartTurnButton::OnButtonClick() {
    if (_inputBlocked && _inputBlocked->Value() != 0) return;
    const int cost = _restartTurnCost ? _restartTurnCost->Value() : 0;
    const bool free = _freeRestartTurn && _freeRestartTurn->Value();
    const int balance = _bonusRolls ? _bonusRolls->Value() : 0;
    // A free restart wins over paying, so the balance stays untouched even when it would cover the
    // cost. Otherwise the balance must reach the cost: at a cost of 3, a balance of 3 restarts the
    // turn and 2 opens the shop.
    if (free || (_bonusRolls && balance >= cost)) {
        if (free)
            _freeRestartTurn->SetValue(false);
        else if (!_bonusRolls->TrySpend(cost, "restart_turn_" + ModeName(_gameplayHandler)))
            return;
        if (!KESTRO_FAIL_SOFT(!_diceRollSystem, *this)) _diceRollSystem->RestartTurn();
        if (!KESTRO_FAIL_SOFT(!_restartTurnsApplied, *this)) _restartTurnsApplied->SetValue(_restartTurnsApplied->Value() + 1);
        if (!KESTRO_FAIL_SOFT(!_restartTurnSFX, *this)) _restartTurnSFX->Play();
        return;
    }
    // The selection is set before the shop state is activated, so that it is already in place when
    // the shop opens.
    if (!KESTRO_FAIL_SOFT(!_shopCoinsSelected, *this)) _shopCoinsSelected->SetValue(false);
    if (!KESTRO_FAIL_SOFT(!_shopState, *this)) _shopState->Activate();
}

}  // namespace kestro
