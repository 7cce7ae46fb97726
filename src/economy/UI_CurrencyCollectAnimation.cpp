/*
 * Runs one currency flight at a time as a chain of guarded steps: Play hands a request to Start or
 * queues it, Start schedules the bar's slide, the slide leads to Fly, and Fly schedules Complete.
 * Skip, a throw inside a step and disabling all leave through Complete, which also arranges for
 * the next queued request. The timed steps are tied to flight_, so resetting it drops whatever is
 * left of the flight. _isPlaying decides whether a request starts or waits, and whether a landing
 * or a skip counts.
 */
#include "economy/UI_CurrencyCollectAnimation.h"

#include <algorithm>
#include <exception>

#include "economy/KestroResource.h"
#include "economy/ResourcesPositionsReference.h"
#include "economy/VisibleCurrencyHandler.h"
#include "engine/EngineLog.h"
#include "engine/scene/Scene.h"
#include "foundation/FailSoft.h"
#include "foundation/GameContext.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/UISystem.h"
#include "shell/SkipFlowEvent.h"

namespace kestro {

void UI_CurrencyCollectAnimation::OnEnable() {
    if (_onPlayAnimation)
        subs_ += _onPlayAnimation->Subscribe([this](const PlayCurrencyAnimationData& r) { Play(r); });
    if (_onSkipTriggered) subs_ += _onSkipTriggered->Subscribe([this] { Skip(); });
    if (_particles) landings_ = _particles->onArrival.Add([this](int left) { OnLanded(left); });
}

void UI_CurrencyCollectAnimation::OnDisable() {
    // Unsubscribing comes first, so a completion run below cannot start a new flight here by
    // raising the play event.
    subs_.Clear();
    landings_.Reset();
    // Whoever waits on a flight is told it ended.
    if (_isPlaying) Complete();
    // Complete may have scheduled the next request for the following frame; emptying the queue
    // leaves that callback nothing to start.
    while (!queue_.empty()) {
        auto done = std::move(queue_.front().onComplete);
        queue_.pop_front();
        if (done) done();
    }
}

void UI_CurrencyCollectAnimation::Log(const std::string& message) const {
    // The logger is reached through the handler's context, so without a registered handler the
    // message is dropped.
    if (_visibleCurrencyHandler && _visibleCurrencyHandler->IsRegistered())
        _visibleCurrencyHandler->Context().logging.Kestro().Error(message);
}

void UI_CurrencyCollectAnimation::Play(const PlayCurrencyAnimationData& request) {
    if (_isPlaying) {
        queue_.push_back(request);
        return;
    }
    Start(request);
}

void UI_CurrencyCollectAnimation::Guard(const char* step, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log(std::string("Currency flight failed at ") + step + ": " + e.what());
        // The step may already have ended the flight before it threw, and ending it again would be
        // a second Complete.
        if (_isPlaying) Complete();
    } catch (...) {
        Log(std::string("Currency flight failed at ") + step);
        if (_isPlaying) Complete();
    }
}

void UI_CurrencyCollectAnimation::Start(PlayCurrencyAnimationData request) {
    flight_.Reset();
    // The flag and the request are set before the guarded part, so a throw there finds a flight to
    // end and a completion to run.
    _isPlaying = true;
    current_ = std::move(request);
    skipOffered_ = false;
    Guard("start", [this] {
        engine::Vec2 offset{0, 0};
        if (CanSkip(offset)) {
            skipOffered_ = true;
            _onEnableSkipUI->Invoke(SkipFlowEventData(true, offset, false));
        }
        // Remembers what the bar shows now, for Complete to put back; null makes Complete leave
        // the bar alone.
        cachedKestroResource = _visibleCurrencyHandler ? _visibleCurrencyHandler->visibleCurrency : nullptr;
        // No delay given means 0.25 seconds, and a negative one counts as 0.
        const double delay = current_.delay ? std::max(0.f, *current_.delay) : 0.25;
        GetScene()->Loop().CallAfter(
            delay,
            [this] {
                Guard("the bar's slide", [this] {
                    // The bar's callback is not tied to flight_ and may come after a skip. The
                    // watch expires when flight_ is reset, so a late callback does not launch
                    // particles for a flight that has ended.
                    std::weak_ptr<const void> alive = flight_.Watch();
                    auto fly = [this, alive] {
                        if (!alive.expired()) Guard("the flight", [this] { Fly(); });
                    };
                    if (KESTRO_FAIL_SOFT(!_visibleCurrencyHandler || !kestroResource, *this))
                        fly();
                    else
                        _visibleCurrencyHandler->SetCurrencyVisible(*kestroResource, fly);
                });
            },
            &flight_);
    });
}

void UI_CurrencyCollectAnimation::Fly() {
    const engine::Vec2 start{current_.startPosition.x, current_.startPosition.y};
    engine::Vec2 target = start;
    // An end position in the request wins over the counter's place on screen.
    if (current_.endPosition) {
        target = {current_.endPosition->x, current_.endPosition->y};
    } else {
        const std::optional<engine::Vec2> counterOnScreen =
            _resourcesPositions ? _resourcesPositions->Find(*kestroResource) : std::nullopt;
        // No counter on screen: the burst only bursts where the reward is.
        if (!KESTRO_FAIL_SOFT(!counterOnScreen, *this)) target = *counterOnScreen;
    }
    if (_particles) _particles->Play(start, target);
    // The flight ends by the clock, not by the last landing, so it also ends when there are no
    // particles.
    GetScene()->Loop().CallAfter(
        _duration, [this] { Guard("the end of the flight", [this] { Complete(); }); }, &flight_);
}

void UI_CurrencyCollectAnimation::OnLanded(int stillToLand) {
    if (!_isPlaying) return;
    Guard("a landing", [&] {
        // Keeps the division below defined when the count is 0. With 10 particles and 3 still to
        // land, the listener hears 0.7.
        const int total = std::max(1, _particles->TotalCount());
        if (current_.onProgressChanged) current_.onProgressChanged(float(total - stillToLand) / float(total));
        const double now = GetScene()->Loop().Time();
        // With a gap of 0.08, landings at 1.00, 1.05 and 1.09 sound at the first and third. The
        // initial lastImpact_ lies far in the past, so the very first landing is heard.
        if (_impactSfx && now - lastImpact_ > _impactGap) {
            lastImpact_ = now;
            _impactSfx->Play();
        }
    });
}

void UI_CurrencyCollectAnimation::Skip() {
    if (!_isPlaying) return;
    Complete();
}

void UI_CurrencyCollectAnimation::Complete() {
    // Each step on its own: one that throws must not keep the others from ending the flight.
    flight_.Reset();
    _isPlaying = false;
    // Taken out before any step runs, so the completion cannot run twice, and a flight started
    // from within it does not have its request wiped.
    auto done = std::move(current_.onComplete);
    current_ = {};
    auto attempt = [this](const char* step, const std::function<void()>& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log(std::string("Ending a currency flight failed at ") + step + ": " + e.what());
        } catch (...) {
            Log(std::string("Ending a currency flight failed at ") + step);
        }
    };
    attempt("the particles", [this] {
        if (_particles) _particles->Stop();
    });
    attempt("the skip control", [this] {
        if (_onSkipDisabled) _onSkipDisabled->Invoke();
    });
    attempt("the bar", [this] {
        if (_visibleCurrencyHandler && cachedKestroResource)
            _visibleCurrencyHandler->SetCurrencyVisible(*cachedKestroResource);
    });
    // Cleared before the completion, which may start a new flight that sets it again.
    skipOffered_ = false;
    attempt("the completion", [&] {
        if (done) done();
    });
    // If the completion has already started another flight, that flight's own end takes care of
    // the queue.
    if (!queue_.empty() && !_isPlaying) {
        // The next request starts on the next frame, not inside this one's completion.
        GetScene()->Loop().NextFrame(
            [this] {
                // A request played since this was scheduled may be in flight by now, or the queue
                // may have been emptied by disabling.
                if (_isPlaying || queue_.empty()) return;
                auto next = std::move(queue_.front());
                queue_.pop_front();
                Start(std::move(next));
            },
            &Life());
    }
}

// This is more than a query: a match in the last loop also removes a block, so call it once per
// flight.
bool UI_CurrencyCollectAnimation::CanSkip(engine::Vec2& offset) {
    if (!_kestroSkipAnimationsEnabled->Value()) return false;
    UIStateBase* state = _uiSystem ? _uiSystem->CurrentState() : nullptr;
    if (std::find(_nonSkipStates.begin(), _nonSkipStates.end(), state) != _nonSkipStates.end()) return false;
    if (_globalInputBlocked->IsEmpty()) {
        offset = {0, 0};
        return true;
    }
    for (const Process& p : _globalInputBlocked->Processes())
        for (const SkippableProcessData& s : _skippableProcesses)
            if (p.Name == s.ProcessName) {
                offset = s.SkipButtonOffset;
                // Returning right after the removal keeps the loop from walking on over processes
                // that were just altered.
                _globalInputBlocked->RemoveProcess(s.ProcessName, 1);
                return true;
            }
    return false;
}

}  // namespace kestro
