/*
 * Implements the in-memory ad service used by tests, and the outcomes' names. A show looks up the
 * unit's load state, asks ChoiceFor how to end, records itself in shows_ where that applies, and
 * passes its callback to Deliver, which runs it now, queues it for Complete or starts a thread.
 * mutex_ guards the units, shows, held reports and threads; callbacks run outside it, so they can
 * call back into the service without deadlocking.
 */
#include "engine/Ads.h"

#include <algorithm>

namespace kestro::engine {

const char* ToString(InterstitialOutcome outcome) {
    switch (outcome) {
        case InterstitialOutcome::Closed:
            return "closed";
        case InterstitialOutcome::NotShown:
            return "not shown";
    }
    return "?";
}

const char* ToString(RewardedOutcome outcome) {
    switch (outcome) {
        case RewardedOutcome::Rewarded:
            return "rewarded";
        case RewardedOutcome::NotRewarded:
            return "not rewarded";
        case RewardedOutcome::Unavailable:
            return "unavailable";
    }
    return "?";
}

void HeadlessBannerAd::Show() {
    // Showing a banner that is already up stays silent; the state is updated before the listener
    // runs, so IsShowing agrees with the report.
    bool changed = !showing_;
    showing_ = true;
    if (changed && listener_) listener_(true);
}

void HeadlessBannerAd::Hide() {
    bool changed = showing_;
    showing_ = false;
    if (changed && listener_) listener_(false);
}

HeadlessAdMediation::~HeadlessAdMediation() {
    // Destroying a std::thread that is still joinable terminates the program. Reports still held
    // are dropped without running.
    JoinThreads();
}

void HeadlessAdMediation::AddUnit(AdUnit unit, AdLoadState state) {
    std::lock_guard lock(mutex_);
    units_.push_back({std::move(unit), std::move(state)});
}

void HeadlessAdMediation::SetLoadState(const std::string& unitId, AdLoadState state) {
    std::lock_guard lock(mutex_);
    for (auto& u : units_)
        if (u.unit.id == unitId) u.state = state;
}

int HeadlessAdMediation::Complete() {
    std::vector<std::function<void()>> held;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock and run after it. A report may start another show; if that one
        // is held too, it waits for the next Complete and is not counted here.
        held.swap(held_);
    }
    for (auto& report : held) report();
    return int(held.size());
}

void HeadlessAdMediation::JoinThreads() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        // Joined outside the lock, because a running report may need the lock to finish.
        threads.swap(threads_);
    }
    for (auto& t : threads)
        if (t.joinable()) t.join();
}

std::vector<HeadlessAdMediation::Shown> HeadlessAdMediation::Shows() const {
    std::lock_guard lock(mutex_);
    return shows_;
}

void HeadlessAdMediation::Initialize(std::function<void(bool ok)> done) {
    ++initializeCalls;
    // Copied now, so changing the setting later does not alter a report already held or on its
    // way.
    bool ok = initializeSucceeds;
    Deliver(delivery, {}, [done = std::move(done), ok] {
        if (done) done(ok);
    });
}

std::vector<AdUnit> HeadlessAdMediation::Units(AdFormat format) const {
    std::lock_guard lock(mutex_);
    std::vector<AdUnit> out;
    for (auto& u : units_)
        if (u.unit.format == format) out.push_back(u.unit);
    return out;
}

AdLoadState HeadlessAdMediation::LoadState(const std::string& unitId) const {
    std::lock_guard lock(mutex_);
    for (auto& u : units_)
        if (u.unit.id == unitId) return u.state;
    // An unknown unit reads as not loaded, so showing it reports NotShown or Unavailable.
    return {};
}

HeadlessAdMediation::Choice HeadlessAdMediation::ChoiceFor(const Shown& shown) const {
    // The chooser replaces the fields as a whole, delivery and double reporting included. It is
    // called without the lock, so it may query the service.
    if (choose) return choose(shown);
    return Choice{delivery, nextInterstitial, nextRewarded, reportTwice, {}};
}

void HeadlessAdMediation::ShowInterstitial(const std::string& unitId, const std::string& placement,
                                           std::function<void(InterstitialOutcome)> onClosed) {
    bool loaded = LoadState(unitId).loaded;
    Shown shown{AdFormat::Interstitial, unitId, placement, false};
    Choice choice = ChoiceFor(shown);
    {
        std::lock_guard lock(mutex_);
        // Recorded whenever the unit was loaded, even if the chosen outcome is NotShown.
        if (loaded) shows_.push_back(shown);
    }
    InterstitialOutcome outcome = loaded ? choice.interstitial : InterstitialOutcome::NotShown;
    bool twice = choice.reportTwice;
    Deliver(choice.delivery, choice.delay, [onClosed = std::move(onClosed), outcome, twice] {
        if (!onClosed) return;
        onClosed(outcome);
        if (twice)
            onClosed(outcome == InterstitialOutcome::Closed ? InterstitialOutcome::NotShown
                                                            : InterstitialOutcome::Closed);
    });
}

void HeadlessAdMediation::ShowRewarded(const std::string& unitId, const std::string& placement,
                                       std::function<void(RewardedOutcome)> onResult) {
    ShowRewardedKind({AdFormat::Rewarded, unitId, placement, false}, std::move(onResult));
}

void HeadlessAdMediation::ShowInterstitialAsRewarded(const std::string& unitId, const std::string& placement,
                                                     std::function<void(RewardedOutcome)> onResult) {
    ShowRewardedKind({AdFormat::Interstitial, unitId, placement, true}, std::move(onResult));
}

void HeadlessAdMediation::ShowRewardedKind(Shown shown, std::function<void(RewardedOutcome)> onResult) {
    bool loaded = LoadState(shown.unitId).loaded;
    Choice choice = ChoiceFor(shown);
    RewardedOutcome outcome = loaded ? choice.rewarded : RewardedOutcome::Unavailable;
    {
        std::lock_guard lock(mutex_);
        // Recorded by outcome here: a loaded unit whose chosen outcome is Unavailable leaves no
        // entry.
        if (outcome != RewardedOutcome::Unavailable) shows_.push_back(std::move(shown));
    }
    bool twice = choice.reportTwice;
    Deliver(choice.delivery, choice.delay, [onResult = std::move(onResult), outcome, twice] {
        if (!onResult) return;
        onResult(outcome);
        // Rewarded is followed by NotRewarded; both NotRewarded and Unavailable are followed by
        // Rewarded.
        if (twice)
            onResult(outcome == RewardedOutcome::Rewarded ? RewardedOutcome::NotRewarded
                                                          : RewardedOutcome::Rewarded);
    });
}

void HeadlessAdMediation::Deliver(Delivery how, std::chrono::microseconds delay,
                                  std::function<void()> report) {
    switch (how) {
        case Delivery::Immediate:
            report();
            return;
        case Delivery::Held: {
            std::lock_guard lock(mutex_);
            held_.push_back(std::move(report));
            return;
        }
        case Delivery::OtherThread: {
            std::lock_guard lock(mutex_);
            threads_.emplace_back([report = std::move(report), delay] {
                // The delay applies to this kind of delivery only; immediate and held reports
                // ignore it.
                if (delay.count() > 0) std::this_thread::sleep_for(delay);
                report();
            });
            return;
        }
    }
}

}  // namespace kestro::engine
