/*
 * Pays dice for a watched ad and keeps the button, cooldown and countdown in step with the watch
 * window. A click asks the pack handler for room, the ad's callback leads to the reward, and the
 * reward records the watch along with the grant. The button and cooldown are redrawn when the
 * watched list changes, and also by the countdown at zero, because passing time alone changes no
 * list.
 */
#include "monetisation/UI_AdPackViews.h"

#include "economy/CreditedFlyIn.h"
#include "economy/KestroResource.h"
#include "foundation/AttributionCommands.h"
#include "foundation/GameContext.h"
#include "foundation/Localization.h"
#include "foundation/PlayCurrencyAnimationEvent.h"
#include "foundation/UISystem.h"
#include "monetisation/AdPackHandler.h"
#include "monetisation/RewardedAdsHandler.h"
#include "monetisation/UI_OutOfDicePopup.h"

namespace kestro {

void UI_AdPackAdButton::OnButtonClick() {
    ButtonElement::OnButtonClick();
    if (!_adPackHandler->CanWatch()) return;
    // The ad can outlast this button, so the callback checks that the button still lives before
    // paying through it.
    _rewardedAdsHandler->ShowRewardAd(kPlacement, [this, alive = Life().Watch()] {
        if (!alive.expired()) Reward();
    }, {}, {});
}

void UI_AdPackAdButton::Reward() {
    CreditedFlyIn award;
    award.grant = _currencyGrant;
    award.display = _resourcesCollectionHandler;
    award.currency = _diceResource;
    award.amount = _diceRewardAmount;
    award.source = kSource;
    // The watch joins the window in the same commit as the dice: after a kill the window never misses a
    // paid watch nor counts an unpaid one.
    award.writeRecord = [this] {
        _adPackDiceGranted->SetValue(_adPackDiceGranted->Value() + 1);
        _adPackHandler->RecordWatch();
    };
    award.flyIn = _onPlayDiceAnimation;
    const engine::Vec2 from = GetNode().rect.WorldCenter();
    award.start = engine::Vec3(from.x, from.y);
    award.landed = [this, alive = Life().Watch()] {
        if (!alive.expired()) OnAnimationComplete();
    };
    award.Run();
    _diceResource->Context().facade.Execute(AttributionCommands::TrackEvent, std::string("free_dice_rewarded"));
    if (_tracker) _tracker->TrackFreeDiceRewarded();
}

void UI_AdPackAdButton::OnAnimationComplete() {
    if (_closeOnFinishAnim && _uiSystem) _uiSystem->OnBack();
}

void UI_AdPackDiceHandler::OnEnable() {
    watchedSub_ = _adsWatched->Subscribe([this] { Redraw(); });
    // With the pack off, both nodes keep their present state here, though a later change to the
    // watched list still redraws them.
    if (_adPackActive->Value()) Redraw();
}

void UI_AdPackDiceHandler::Redraw() {
    const bool canWatch = _adPackHandler->CanWatch();
    _adButton->SetActive(canWatch);
    if (_cooldown) _cooldown->SetActive(!canWatch);
}

void UI_AdPackCooldownText::LateUpdate() {
    const std::optional<int64_t> remaining = _adPackHandler->CooldownRemainingSeconds();
    if (!remaining) {
        _cooldownText->SetText("");
        return;
    }
    const int64_t s = *remaining;
    // Splits the seconds into days, hours, minutes and seconds: 93784 gives 1, 2, 3 and 4.
    _cooldownText->SetText(LocalizationExtensions::GetLocalizedTime(
        *_localizationSystem, 2, int(s / 86400), int(s / 3600 % 24), int(s / 60 % 60), int(s % 60)));
    // The oldest watch is leaving the window: the button comes back once it has.
    if (s == 0) _adPackDiceHandler->Redraw();
}

void UI_AdPackActivator::OnEnable() {
    // Read once per enable, so a switch changed meanwhile takes effect at the next one.
    _adPackPanel->SetActive(_adPackActive->Value());
}

}  // namespace kestro
