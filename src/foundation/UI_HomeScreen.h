#pragma once
// Screens that run a trigger chain each time they open: input is blocked from the opening until the
// screen's default transition has played plus 0.1 s, then the chain runs (one trigger at a time, one
// frame apart) and the block is gone. UI_HomeScreen also records when the player was last on it.
//
//   auto& home = AddScreen<UI_HomeScreen>(canvas, "Home", ui, {&homeState}, &fade);
//   home._lastPlayedDate = &lastPlayed; home._globalInputBlocked = &processes;
//   home._awaitableTriggers.triggers.push_back({"daily_offer", false, nullptr, &dailyOfferTrigger});
#include <functional>

#include "engine/FrameLoop.h"
#include "engine/Task.h"
#include "foundation/AwaitableTriggers.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/UIBehaviour.h"
#include "foundation/Variables.h"

namespace kestro {

// The part both screens share: the input block, the delayed start and the running chain. The chain's
// task lives as long as its screen (the runner is its member).
class TriggerCheckRunner {
  public:
    // The wait after the opening, beyond the transition's own duration.
    static constexpr double kExtraWaitSeconds = 0.1;

    // Holds `processName` once in `blocker`, and after `delay` seconds releases it and runs `check`.
    void Schedule(UIBehaviour& screen, ProcessesVariable& blocker, const char* processName, double delay,
                  std::function<engine::Task<void>()> check);
  private:
    engine::TaskScope scope_;
};

class UI_HomeScreen : public UIBehaviour {
  public:
    static constexpr const char* kWaitProcess = "check_triggers_wait_for_home_screen";

    Required<DateTimeVariable> _lastPlayedDate{"_lastPlayedDate"};
    Required<ProcessesVariable> _globalInputBlocked{"_globalInputBlocked"};
    AwaitableTriggers _awaitableTriggers;

    // True from creation and from every closing; false once a whole chain has answered yes.
    bool IsBusy() const { return _isBusy; }

    void OnOpened() override;
    void OnClosed() override;
    virtual void DelayedCheckTriggers();
    // The date recorded as last played; UTC now here.
    virtual DateTime GetDateTimeNow();

  protected:
    engine::Task<void> CheckTriggers();
    bool _isBusy = true;
    TriggerCheckRunner runner_;
};

// An asset holding one trigger chain, for screens whose chain is authored apart from them.
class AwaitableTriggersCollection : public Asset {
  public:
    AwaitableTriggers _awaitableTriggers;
};

// The same chain for any screen, without a date.
class UIBehaviour_AwaitableTriggers : public UIBehaviour {
  public:
    static constexpr const char* kWaitProcess = "check_triggers_wait_transition";

    Required<ProcessesVariable> _globalInputBlocked{"_globalInputBlocked"};
    Required<AwaitableTriggersCollection> _awaitableTriggersCollection{"_awaitableTriggersCollection"};

    bool IsBusy() const { return _isBusy; }

    void OnOpened() override;
    void OnClosed() override;

  private:
    engine::Task<void> CheckTriggers();
    bool _isBusy = true;
    TriggerCheckRunner runner_;
};

}  // namespace kestro
