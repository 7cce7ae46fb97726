/*
 * Attempts an interstitial with input blocked and, once the attempt closes, gives input back and
 * fires the caller's completion. ShowInterstitial hands the ads system one callback that notes an
 * ad will show and another that queues CloseStep on the main thread. CloseStep awaits the "ads are
 * back" popup only if that note was made.
 */
#include "monetisation/InterstitialsAdsHandler.h"

#include <memory>

#include "foundation/FailSoft.h"
#include "foundation/GameContext.h"
#include "foundation/KestroExtensions.h"
#include "foundation/ProcessesVariable.h"
#include "monetisation/AdsSystem.h"
#include "shell/GamesPlayedHandler.h"

namespace kestro {

// Strictly greater: with a start value of 3, the third game played is not enough and the fourth
// is.
bool Condition_Ad_StartGame::IsValid() {
    return _gamesPlayedHandler->GetTotalGamesPlayed() > _interstitialGameStartVariable->Value();
}

void InterstitialsAdsHandler::ShowInterstitial(const std::string& placement,
                                               std::function<void()> onAdCompleted, float delay) {
    // CloseStep must remove this with the same name and number.
    _globalInputBlocked->AddProcess(kProcessName, 1);
    _adWillShow = false;
    // Per attempt, so that an overlapping attempt cannot borrow this one's answer.
    auto willShow = std::make_shared<bool>(false);
    auto onAdWillBeShown = [this, willShow] {
        *willShow = true;
        _adWillShow = true;
    };
    // The flag is read when the queued task runs, not when the attempt closes.
    auto onClose = [this, willShow, onAdCompleted = std::move(onAdCompleted)] {
        Context().dispatcher.RunOnMain([this, willShow, onAdCompleted] {
            KestroExtensions::CatchAndLogTaskException(Context().logging,
                                                       CloseStep(onAdCompleted, *willShow));
        });
    };
    // Without an ads system the close path still runs, so the block is lifted and the completion
    // fires, with no popup.
    if (KESTRO_FAIL_SOFT(!_adsSystem, *this)) {
        onClose();
        return;
    }
    std::string result;
    _adsSystem->interstitialAds.AttemptShow(placement, std::move(onClose), result, true, delay,
                                            std::move(onAdWillBeShown), false);
}

// Takes the completion by value: the coroutine needs its own copy while it waits on the popup,
// after the lambda that started it may be gone.
engine::Task<void> InterstitialsAdsHandler::CloseStep(std::function<void()> onAdCompleted, bool adWasShown) {
    // Input comes back first, so that nothing later in this step can leave it blocked.
    _globalInputBlocked->RemoveProcess(kProcessName, 1);
    if (adWasShown) {
        try {
            co_await AdsAreBackCheck();
        } catch (const std::exception& e) {
            // The caller waits for its completion: a failed popup must not swallow it.
            Context().logging.Kestro().Exception(e, LogSeverity::Error, "ads are back popup");
        }
    }
    ActionExtensions::Fire(onAdCompleted);
}

engine::Task<void> InterstitialsAdsHandler::AdsAreBackCheck() {
    if (KESTRO_FAIL_SOFT(!_hadNoAdsActive || !_adsAreBackPopupShown || !_onShowAdsAreBackPopup, *this))
        co_return;
    if (!_hadNoAdsActive->Value() || _adsAreBackPopupShown->Value()) co_return;
    // Set before the wait, so another ad closing while the popup is open finds it set and does not
    // open a second one.
    _adsAreBackPopupShown->SetValue(true);
    co_await _onShowAdsAreBackPopup->Get();
}

}  // namespace kestro
