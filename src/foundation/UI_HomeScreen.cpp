/*
 * Runs a screen's chain of awaitable triggers shortly after it opens, blocking input during the
 * wait. Both screen classes pass their CheckTriggers() to a shared runner, which lifts the block
 * and then starts the task. _isBusy falls when the chain runs through and is raised again on
 * closing.
 */
#include "foundation/UI_HomeScreen.h"

#include "engine/scene/Scene.h"
#include "foundation/FailSoft.h"
#include "foundation/GameContext.h"
#include "foundation/Logging.h"

namespace kestro {

void TriggerCheckRunner::Schedule(UIBehaviour& screen, ProcessesVariable& blocker, const char* processName,
                                  double delay, std::function<engine::Task<void>()> check) {
    engine::Scene* scene = screen.GetScene();
    // Leaves before the process is added, so a screen without a scene does not block input with no
    // callback to release it.
    if (KESTRO_FAIL_SOFT(!scene, screen)) return;
    blocker.AddProcess(processName);
    // The blocker is held by reference and the name as a bare pointer, so both must outlive the
    // delay.
    scene->Loop().CallAfter(
        delay,
        [this, &blocker, processName, check = std::move(check)] {
            // Released before the check starts: the block covers the wait, not the triggers
            // themselves.
            blocker.RemoveProcess(processName);
            scope_.Run(check());
        },
        &screen.Life());
}

// ---------------------------------------------------------------------------------------------------

void UI_HomeScreen::OnOpened() {
    UIBehaviour::OnOpened();
    DelayedCheckTriggers();
}

void UI_HomeScreen::OnClosed() {
    UIBehaviour::OnClosed();
    // Raised here so that the next opening starts busy, until its own chain has run through.
    _isBusy = true;
}

void UI_HomeScreen::DelayedCheckTriggers() {
    runner_.Schedule(*this, *_globalInputBlocked, kWaitProcess,
                     double(DefaultDuration()) + TriggerCheckRunner::kExtraWaitSeconds,
                     [this] { return CheckTriggers(); });
}

DateTime UI_HomeScreen::GetDateTimeNow() {
    GameContext* ctx = Ctx();
    return ctx ? DateTime::FromUnix(ctx->clock.UtcNowSeconds()) : DateTime{};
}

engine::Task<void> UI_HomeScreen::CheckTriggers() {
    GameContext* ctx = Ctx();
    if (KESTRO_FAIL_SOFT(!ctx, *this)) co_return;
    // A failing trigger is logged and ends the chain as a no would; the date is recorded either way.
    bool ranThrough = co_await _awaitableTriggers.CheckTriggers(ctx->tasks, &ctx->logging.UI());
    _lastPlayedDate->SetValue(GetDateTimeNow());
    // A chain ended by a no leaves the screen busy, although the date above has been recorded.
    if (ranThrough) _isBusy = false;
}

// ---------------------------------------------------------------------------------------------------

void UIBehaviour_AwaitableTriggers::OnOpened() {
    UIBehaviour::OnOpened();
    runner_.Schedule(*this, *_globalInputBlocked, kWaitProcess,
                     double(DefaultDuration()) + TriggerCheckRunner::kExtraWaitSeconds,
                     [this] { return CheckTriggers(); });
}

void UIBehaviour_AwaitableTriggers::OnClosed() {
    UIBehaviour::OnClosed();
    _isBusy = true;
}

engine::Task<void> UIBehaviour_AwaitableTriggers::CheckTriggers() {
    GameContext* ctx = Ctx();
    if (KESTRO_FAIL_SOFT(!ctx, *this)) co_return;
    // The chain comes from a referenced collection instead of the screen itself, and no played
    // date is recorded.
    bool ranThrough = co_await _awaitableTriggersCollection->_awaitableTriggers.CheckTriggers(
        ctx->tasks, &ctx->logging.UI());
    if (ranThrough) _isBusy = false;
}

}  // namespace kestro
