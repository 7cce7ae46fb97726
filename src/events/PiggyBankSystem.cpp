/*
 * Runs the piggy bank's cycle: Locked until the player's level is high enough, then InProgress
 * while turns earn dice, then Cooldown after a purchase or an expiry, then InProgress again. Level
 * changes, the turn event and the timer's expiry drive it through the subscriptions made in
 * OnEnable. State, turns and dice live in the persisted record, while the timer holds the end of
 * the current period. Initialize must run before level or offset changes have an effect.
 */
#include "events/PiggyBankSystem.h"

#include <exception>

#include "events/PiggyBankMilestones.h"
#include "foundation/Analytics.h"
#include "foundation/GameContext.h"
#include "foundation/TimeController.h"

namespace kestro {

bool PiggyBankSystem::IsThresholdReached() const {
    return Data().diceAmount >= _config->GetMilestone().first;
}

bool PiggyBankSystem::IsFinalThresholdReached() const {
    return Data().diceAmount >= _config->GetMilestone().second;
}

// Makes the same test as IncrementPiggyBankTurn without changing anything, so both must change
// together or the prediction will differ from the die awarded.
bool PiggyBankSystem::NextTurnAddsDie() const {
    return IsActive() && Data().currentTurn % _config->EarnTurns() == 0 && !IsFinalThresholdReached();
}

// Reads the timer's clock, so the periods set from it are measured on the clock the timer itself
// uses.
int64_t PiggyBankSystem::Now() const {
    return DateTimeExtensions::ToTimestamp(piggyBankTimerVariable->Now());
}

void PiggyBankSystem::OnEnable() {
    QuellorySystem::OnEnable();
    // Enabling again starts from an empty set, so no handler is subscribed twice and no turn is
    // counted double.
    subs_.Clear();
    subs_ += currentLevel->Subscribe([this] { CheckUnlock(); });
    subs_ += piggyBankTimerVariable->SubscribeOnExpired([this] { OnTimerExpired(); });
    subs_ += _config->onIncrementPiggyBankTurn->Subscribe([this] { IncrementPiggyBankTurn(); });
    // OnTimeOffsetChanged uses the variable without a null check; this condition is what
    // guarantees it exists.
    if (_config->useTimeOffsetVariable && _config->timeOffsetVariable)
        subs_ += _config->timeOffsetVariable->Subscribe([this] { OnTimeOffsetChanged(); });
}

void PiggyBankSystem::OnDisable() {
    subs_.Clear();
    QuellorySystem::OnDisable();
}

void PiggyBankSystem::Initialize() {
    QuellorySystem::Initialize();
    // Nothing here can hold up the start: the bank reports ready at once.
    MarkInitialized();
    // Set before CheckUnlock below, which returns at once while this is false.
    started_ = true;
    if (!_config->Enabled()) return;
    try {
        piggyBankTimerVariable->Initialize();
        // The offset goes in before Start, so that the expiry check on start already uses the
        // shifted clock.
        if (_config->useTimeOffsetVariable && _config->timeOffsetVariable)
            piggyBankTimerVariable->SetTimeOffset(_config->timeOffsetVariable->Value());
        // A period that ended while the game was closed expires on this start and moves one step on.
        if (Data().piggyBankState != PiggyBankState::Locked)
            piggyBankTimerVariable->Start();
        else
            CheckUnlock();
    } catch (const std::exception& e) {
        Context().logging.Kestro().Error(std::string("PiggyBankSystem: initialization failed: ") + e.what());
    }
}

void PiggyBankSystem::CheckUnlock() {
    // Before the start the record may not be loaded yet; Initialize checks again.
    if (!started_) return;
    if (_config->Enabled() && Data().piggyBankState == PiggyBankState::Locked &&
        currentLevel->Value() >= _config->piggyBankUnlockLevel->Value())
        UnlockPiggyBank();
}

// Serves both the first unlock and the end of a cooldown. Turns and dice left from the previous
// period are dropped here, not when that period ends. The event comes last, so listeners find the
// new state with its timer running.
void PiggyBankSystem::UnlockPiggyBank() {
    LogPiggyBankEvent("bank_available");
    PiggyBankData& d = Mutable();
    d.piggyBankState = PiggyBankState::InProgress;
    d.currentTurn = 0;
    d.diceAmount = 0;
    d.opened = false;
    Persist();
    StartPeriod(_config->piggyBankDuration->Value());
    OnPiggyBankStateChanged.Raise();
}

void PiggyBankSystem::StartPeriod(int days) {
    const int64_t now = Now();
    piggyBankTimerVariable->SetStartAndEndTime(now, now + GameConfig_PiggyBank::DaysToSeconds(days));
}

// Each expiry moves one step: an open bank goes to cooldown, and a cooldown opens a new bank
// without checking the level again.
void PiggyBankSystem::OnTimerExpired() {
    switch (Data().piggyBankState) {
        case PiggyBankState::InProgress:
            LogPiggyBankEvent("bank_expired");
            Mutable().piggyBankState = PiggyBankState::Cooldown;
            StartPeriod(_config->piggyBankFrequency->Value());
            Persist();
            OnPiggyBankStateChanged.Raise();
            return;
        case PiggyBankState::Cooldown:
            UnlockPiggyBank();
            return;
        case PiggyBankState::Locked:
            return;
    }
}

void PiggyBankSystem::IncrementPiggyBankTurn() {
    if (!IsActive()) return;
    const auto [min, max] = _config->GetMilestone();
    PiggyBankData& d = Mutable();
    if (d.diceAmount >= max) return;  // full: the turn is not counted
    // The count is tested before it goes up, so the first turn of a period already earns a die.
    // With 3 earn turns, counts 0, 3 and 6 each add one, and a maximum of 3 is reached on the
    // seventh turn.
    if (d.currentTurn % _config->EarnTurns() == 0) ++d.diceAmount;
    // Stops at the limit, since signed overflow is undefined.
    if (d.currentTurn < INT32_MAX) ++d.currentTurn;
    if (d.diceAmount == min)
        LogPiggyBankEvent("dice_milestone1_reached");
    else if (d.diceAmount == max)
        LogPiggyBankEvent("dice_milestone2_reached");
    Persist();
}

// Takes the same cooldown as an expiry, but at once. The dice amount stays in the record until the
// next unlock clears it.
void PiggyBankSystem::PiggyBankBought() {
    Mutable().piggyBankState = PiggyBankState::Cooldown;
    Persist();
    StartPeriod(_config->piggyBankFrequency->Value());
    OnPiggyBankStateChanged.Raise();
}

void PiggyBankSystem::SetPiggyBankPopupOpened() {
    Mutable().opened = true;
    Persist();
    OnPiggyBankOpenedStateChanged.Raise();
}

void PiggyBankSystem::SetPiggyBankCompletedShown() {
    Mutable().completedShown = true;
    Persist();
}

void PiggyBankSystem::SetPiggyBankSessionStartDisplayTime(int64_t gameClockNow) {
    Mutable().sessionStartDisplayDateTime = DayStart(gameClockNow);
    Persist();
}

// Fills the dice to the current maximum and leaves the turn count alone; later turns are then
// ignored as for a full bank.
void PiggyBankSystem::DebugComplete() {
    Mutable().diceAmount = _config->GetMilestone().second;
    Persist();
}

void PiggyBankSystem::LogPiggyBankEvent(const std::string& actionName) {
    CustomAnalyticsShortcuts::LogEvent(Context().facade, "piggy_bank", {{"piggy_bank_action", actionName}});
}

void PiggyBankSystem::Persist() {
    piggyBankDataVariable->ForceSerialize();
}

void PiggyBankSystem::OnTimeOffsetChanged() {
    if (!started_ || !_config->Enabled()) return;
    piggyBankTimerVariable->SetTimeOffset(_config->timeOffsetVariable->Value());
}

int64_t PiggyBankSystem::DayStart(int64_t unixSeconds) {
    int64_t day = unixSeconds / 86400;
    // Division rounds toward zero, so times before 1970 need one day less: -1 gives day 0 with
    // remainder -1, corrected to day -1, or -86400. For 90000 the result is 86400 with no
    // correction.
    if (unixSeconds % 86400 < 0) --day;
    return day * 86400;
}

}  // namespace kestro
