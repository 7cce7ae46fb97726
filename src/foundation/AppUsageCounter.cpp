/*
 * Adds one start and then whole foreground seconds to two stored variables, and reads both totals
 * back for the command subsystem. The storage system's initialized event triggers the start count
 * and a per-frame timer. The pause subscription sets the flag which that timer checks.
 */
#include "foundation/AppUsageCounter.h"

#include "foundation/AnalyticsCommands.h"
#include "foundation/GameContext.h"
#include "foundation/StorageSystem.h"

namespace kestro {

void AppUsageCounter::OnEnable() {
    storageSub_ = _storageSystem->onSystemInitialized.Add([this] { OnStorageLoaded(); });
    pauseSub_ = Context().facade.Subscribe(AppSubsystemEvents::PauseChanged,
                                           [this](const bool& paused) { paused_ = paused; });
}

void AppUsageCounter::OnDisable() {
    storageSub_.Reset();
    pauseSub_.Reset();
    Context().loop.Cancel(tick_);
}

void AppUsageCounter::OnStorageLoaded() {
    // Without this guard a repeated storage event would count a second start and run a second
    // timer.
    if (started_) return;
    started_ = true;
    _appStarts->SetValue(_appStarts->Value() + 1);
    auto& loop = Context().loop;
    // Real (unscaled) time, and only while the app is in the foreground.
    tick_ = loop.EveryFrame(
        [this, &loop] {
            if (paused_) return;
            pending_ += loop.UnscaledDeltaTime();
            if (pending_ < 1.0) return;
            // With 2.3 seconds pending, 2 are stored and 0.3 is carried over, so fractions add up
            // across frames.
            const int whole = int(pending_);
            pending_ -= whole;
            _timeSpent->SetValue(_timeSpent->Value() + whole);
        },
        &Life());
}

int AppUsageCounter::SessionCount() const {
    return _appStarts->Value();
}

int AppUsageCounter::TimeSpentSeconds() const {
    return _timeSpent->Value();
}

void AppUsageCommandsSubsystem::AddSupportedCommandGroups() {
    Commands.push_back(AnalyticsCommands::Type());
}

std::any AppUsageCommandsSubsystem::ExecuteCommand(const Command& command, const std::any&) {
    if (&command == &AnalyticsCommands::GetSessionCount) return counter_.SessionCount();
    if (&command == &AnalyticsCommands::GetTimeSpent) return counter_.TimeSpentSeconds();
    return {};
}

}  // namespace kestro
