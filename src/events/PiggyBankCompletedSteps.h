#pragma once
// The two places that show a full bank by themselves, each offered as a promise for its sequence:
//
//   ResultsScreenPiggyBankCompletedHandler: a step of the results screen (AwaitablePromise): once per
//     installation, when the remote switch allows it, a full open bank's popup opens and the step ends
//     when it closes; otherwise the step ends at once.
//   UI_PiggyBankCompletedHomeTrigger: a home arrival trigger (AwaitableBoolPromise): a full open bank's
//     popup opens when more whole calendar days than `piggyBankSessionStartFrequency` have passed since
//     home last showed it. It answers true in every case, so the arrival queue goes on.
//
// Neither sequence exists here yet: its owner awaits `promise.Get()`; the home one asks its gate through
// `canOpenView` and reports the opened popup through `registerOpenedView` (both optional).
#include <functional>
#include <string>

#include "engine/Task.h"
#include "foundation/AwaitablePromises.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/Events.h"
#include "foundation/UIStateBase.h"

namespace kestro {

class PiggyBankSystem;
class TimeController;

// Opens the popup's state and completes once `closed` has been raised.
engine::Task<void> ShowPiggyBankPopupUntilClosed(engine::TaskScheduler& tasks, UIStateBase& popupState,
                                                 SimpleEvent& closed);

class ResultsScreenPiggyBankCompletedHandler : public Asset {
  public:
    Required<PiggyBankSystem> piggyBankSystem{"piggyBankSystem"};
    Required<AwaitablePromise> onShowCompletedPiggyBank{"onShowCompletedPiggyBank"};
    Required<SimpleEvent> onPiggyBankPopupClosed{"onPiggyBankPopupClosed"};
    Required<UIStateBase> piggyBankPopupState{"piggyBankPopupState"};
    Required<BoolVariable_Configurable> piggyBankResultsPopup{"piggyBankResultsPopup"};

    bool ShouldShowCompletedPiggyBank() const;
    engine::Task<void> OnShowCompletedPiggyBank();
    void OnEnable() override;
};

class UI_PiggyBankCompletedHomeTrigger : public Asset {
  public:
    Required<PiggyBankSystem> _system{"_system"};
    Required<TimeController> _timeController{"_timeController"};
    Required<IntVariable_Configurable> piggyBankSessionStartFrequency{"piggyBankSessionStartFrequency"};
    Required<SimpleEvent> onPiggyBankPopupClosed{"onPiggyBankPopupClosed"};
    Required<UIStateBase> piggyBankPopupState{"piggyBankPopupState"};
    Required<AwaitableBoolPromise> _promise{"_promise"};
    std::string UniqueViewIdentifier = "piggy_bank_completed";
    std::function<bool(const std::string&)> canOpenView;
    std::function<void(const std::string&)> registerOpenedView;

    // Open, full, and more whole days than the frequency since the last display (0: 1970-01-01).
    bool Qualifies() const;
    engine::Task<bool> CheckTrigger();
    void OnEnable() override;
};

}  // namespace kestro
