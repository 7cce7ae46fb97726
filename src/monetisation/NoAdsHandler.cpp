/*
 * Turns awarded ad-free days into a permanent flag or a running timer, and answers whether a
 * temporary period is on. OnEnable subscribes to the ads system's start and to the award event. A
 * period that begins also resets the two flags behind the "ads are back" popup.
 */
#include "monetisation/NoAdsHandler.h"

#include "foundation/GameContext.h"
#include "monetisation/AdsSystem.h"

namespace kestro {

void NoAdsHandler::OnEnable() {
    if (_adsSystem) initializedSub_ = _adsSystem->onSystemInitialized.Add([this] { Initialize(); });
    if (_onDaysWithNoAdsAwarded)
        daysSub_ = _onDaysWithNoAdsAwarded->Subscribe([this](const int& days) { AddDaysWithNoAds(days); });
}

void NoAdsHandler::OnDisable() {
    initializedSub_.Reset();
    daysSub_.Reset();
}

void NoAdsHandler::Initialize() {
    _noAdsTimer->Start();
    // Catches a stored period that still runs while the flag is false. Start has just checked the
    // end, so IsExpired is up to date.
    if (_hadNoAdsActive && !_hadNoAdsActive->Value() && !_noAdsTimer->IsExpired()) {
        _hadNoAdsActive->SetValue(true);
        if (_adsAreBackPopupShown) _adsAreBackPopupShown->SetValue(false);
    }
}

void NoAdsHandler::AddDaysWithNoAds(int days) {
    if (days <= 0) {
        Context().logging.Kestro().Log(
            "NoAdsHandler: " + std::to_string(days) + " ad-free days change nothing", LogSeverity::Warning);
        return;
    }
    if (days >= kPermanentDays) {
        if (_boughtNoAds) _boughtNoAds->SetValue(true);
        return;
    }
    // An extension counts as the same period, so both flags stay as they are.
    if (!_noAdsTimer->IsExpired()) {
        _noAdsTimer->AddDays(days);
        return;
    }
    _noAdsTimer->StartTimer(days);
    if (_hadNoAdsActive) _hadNoAdsActive->SetValue(true);
    if (_adsAreBackPopupShown) _adsAreBackPopupShown->SetValue(false);
}

bool NoAdsHandler::HasTemporarilyNoAdsActive() const {
    return _noAdsTimer && !_noAdsTimer->IsExpired();
}

void NoAdsHandler::DebugRemove1Day() {
    if (_noAdsTimer) _noAdsTimer->AddDays(-1);
}

}  // namespace kestro
