/*
 * Runs a one-second loop that rewrites a label until an end date passes. TryToStartTimer starts at
 * most one loop, with its own cancellation token and an end date read once; deactivation cancels
 * it. _timerRunning guards the start, and expiring_ keeps the loop alive while its own expiry hook
 * runs.
 */
#include "economy/UI_CountdownText.h"

#include <algorithm>

#include "engine/scene/Graphic.h"
#include "foundation/GameContext.h"
#include "foundation/Localization.h"
#include "foundation/TimeController.h"

namespace kestro {

void UI_CountdownText::Activated() {
    UIBehaviour_Component::Activated();
    TryToStartTimer();
}

void UI_CountdownText::Deactivated() {
    UIBehaviour_Component::Deactivated();
    _timerRunning = false;
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    // The loop ends where it waits: a cancelled wait that resumed later would meet the next start's flag.
    // From inside the expiry hook the loop is ending anyway and must not be destroyed under itself.
    if (!expiring_) scope_.CancelAll();
}

void UI_CountdownText::OnDestroy() {
    _timerRunning = false;
    if (!expiring_) scope_.CancelAll();
}

void UI_CountdownText::TryToStartTimer() {
    if (_timerRunning || !IsTimerActive()) return;
    _timerRunning = true;
    // A fresh source for each start, since the previous one may already be cancelled.
    _cancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
    _dateEnd = GetDateEnd();
    scope_.Run(Tick(_cancellationTokenSource->Token()));
}

std::string UI_CountdownText::LocalizedSpan(LocalizationSystem& localization, int size,
                                            std::chrono::seconds span) {
    // Splits the total into units, with negative spans raised to zero: 93,784 seconds become 1
    // day, 2 hours, 3 minutes and 4 seconds.
    const int64_t total = std::max<int64_t>(0, span.count());
    return LocalizationExtensions::GetLocalizedTime(localization, size, int(total / 86400),
                                                    int(total / 3600 % 24), int(total / 60 % 60),
                                                    int(total % 60));
}

std::string UI_CountdownText::GetLocalizedTime(std::chrono::milliseconds remaining) {
    // The cast drops the fraction, so 1,999 ms reads as 1 second.
    return LocalizedSpan(*_localizationSystem, _timeSize,
                         std::chrono::duration_cast<std::chrono::seconds>(remaining));
}

engine::Task<void> UI_CountdownText::Tick(engine::CancellationToken token) {
    GameContext& ctx = _localizationSystem->Context();
    while (_timerRunning) {
        const std::chrono::milliseconds remaining(DateTimeExtensions::ToTimestamp(_dateEnd) * 1000 -
                                                  ctx.clock.UtcNowMillis());
        std::string text = GetLocalizedTime(remaining);
        if (remaining.count() <= 0) {
            // The label keeps the last text written.
            _timerRunning = false;
            // _timerRunning is already false here, so the hook can call TryToStartTimer for a new
            // end date. The object has to outlive the hook, because expiring_ is written after it.
            expiring_ = true;
            OnTimerExpired();
            expiring_ = false;
            co_return;
        }
        if (token.IsCancellationRequested()) {
            _timerRunning = false;
            co_return;
        }
        _countdownText->SetText(text);
        try {
            co_await ctx.tasks.Delay(1.0, token);
        } catch (const engine::OperationCanceled&) {
            // Leaves _timerRunning alone: Deactivated clears it before it cancels the token.
            co_return;
        }
    }
}

}  // namespace kestro
