/*
 * Picks the button's state from the facts it was built with, then maps a tap to an action; OnTap
 * is static and goes by the state and balance passed in, without testing the ad conditions again.
 */
#include "monetisation/BonusRollOffer.h"

namespace kestro {

bool BonusRollOffer::AdBonusRollAvailable() const {
    const Facts& f = facts_;
    if (f.diceBalance != 0 || !f.withAdActive) return false;
    // Only full days count: with daysPlayed at 2, 172799 seconds since the first open make 1 day
    // and refuse, while 172800 pass.
    if (WholeDays(f.firstOpen, f.now) < f.daysPlayed) return false;
    if (f.lastPurchase && WholeDays(*f.lastPurchase, f.now) < f.daysLastPurchase) return false;
    return f.canWatchAd && f.canWatchAd();
}

BonusRollOffer::View BonusRollOffer::Shown() const {
    if (facts_.freeBonusRoll) return {State::Free, false};
    if (!AdBonusRollAvailable()) return {State::Price, false};
    const bool highCpm = facts_.highCpmAdLoaded && facts_.highCpmAdLoaded() && facts_.highCpmActive;
    return {State::Ad, highCpm};
}

BonusRollOffer::Tap BonusRollOffer::OnTap(State shown, int diceBalance, bool isHighCPM) {
    switch (shown) {
        case State::Free:
            return {TapAction::TakeFreeAndRoll};
        case State::Ad:
            return {TapAction::ShowRewardedAd, isHighCPM ? "bonus_roll_high_cpm" : "bonus_roll"};
        case State::Price:
            break;
    }
    return {diceBalance > 0 ? TapAction::SpendDieAndRoll : TapAction::OpenShop};
}

}  // namespace kestro
