#pragma once
// The piggy bank: from the unlock level a bank opens for some days and fills itself, one die on every
// n-th turn (a bonus roll used), up to its milestone's maximum. It can be bought from the milestone's
// minimum on; a purchase or the end of the open period starts a cooldown, after which a new, empty
// bank opens. Its periods run on their own persisted timer.
//
//   system._config = &config; system.piggyBankDataVariable = &record; system.piggyBankTimerVariable = &timer;
//   system.currentLevel = &level;
//   auto sub = system.OnPiggyBankStateChanged.Add([&] { Refresh(); });
//   if (system.IsThresholdReached()) ... ;   // buyable
#include <string>

#include "events/GameConfig_PiggyBank.h"
#include "events/PiggyBankData.h"
#include "foundation/Subscription.h"
#include "foundation/Systems.h"
#include "foundation/TimerWithOffsetVariable.h"

namespace kestro {

class PiggyBankSystem : public QuellorySystem {
  public:
    Required<GameConfig_PiggyBank> _config{"_config"};
    Required<IntVariable> currentLevel{"currentLevel"};
    Required<PiggyBankDataVariable> piggyBankDataVariable{"piggyBankDataVariable"};
    Required<TimerWithOffsetVariable> piggyBankTimerVariable{"piggyBankTimerVariable"};

    ListenerList<> OnPiggyBankStateChanged;
    ListenerList<> OnPiggyBankOpenedStateChanged;

    bool IsActive() const { return Data().piggyBankState == PiggyBankState::InProgress; }
    const PiggyBankData& Data() const { return piggyBankDataVariable->Value(); }
    const GameConfig_PiggyBank& Config() const { return *_config; }
    bool IsThresholdReached() const;
    bool IsFinalThresholdReached() const;
    // The badge's question: open, and the next counted turn adds a die.
    bool NextTurnAddsDie() const;

    void Initialize() override;
    void Reset() override {
        QuellorySystem::Reset();
        started_ = false;
    }
    void CheckUnlock();
    void UnlockPiggyBank();
    void OnTimerExpired();
    void IncrementPiggyBankTurn();
    // The bank goes to cooldown; its dice stay in the record until the next bank opens.
    void PiggyBankBought();
    void SetPiggyBankPopupOpened();
    void SetPiggyBankCompletedShown();
    void SetPiggyBankSessionStartDisplayTime(int64_t gameClockNow);
    // Fills the bank to the current maximum at once (the testers' button).
    void DebugComplete();
    void LogPiggyBankEvent(const std::string& actionName);
    // Unix seconds on the bank's own clock.
    int64_t Now() const;
    // The midnight (UTC) that starts the day of `unixSeconds`.
    static int64_t DayStart(int64_t unixSeconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Persist();
    void OnTimeOffsetChanged();
    void StartPeriod(int days);
    PiggyBankData& Mutable() { return piggyBankDataVariable->MutableValue(); }
    SubscriptionBag subs_;
    bool started_ = false;
};

}  // namespace kestro
