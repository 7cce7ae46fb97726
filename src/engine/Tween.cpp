/*
 * Moves values over time: TweenManager::Update advances its tweens each frame, and GotoInternal
 * turns a tween's absolute position into a loop number and an eased progress that it hands to
 * Apply. A Sequence is itself a tween whose Apply places its children on its own timeline, so a
 * child is driven by its parent and not by a manager. User callbacks run in the middle of these
 * steps and may kill tweens, which is why killed_ is tested again after them and lists are copied
 * before being walked. Killing is final, and it also takes the tween out of its manager.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/FrameLoop.h"
#include "engine/Lifetime.h"
#include "engine/scene/Node.h"

namespace kestro::engine {

namespace {
constexpr float kPi = 3.14159265358979f;

float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Elastic(float t, float a, float p, bool in) {
    // The decaying sine only comes near its end values, so both ends are returned exactly.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p <= 0) p = 0.3f;
    float s;
    // asin(1 / a) exists only for a of at least 1, so a smaller amplitude is raised to 1, where
    // the phase shift is a quarter period. The shift makes the curve meet 0 or 1 at its strong
    // end.
    if (a < 1) {
        a = 1;
        s = p / 4;
    } else {
        s = p / (2 * kPi) * std::asin(1 / a);
    }
    if (in) {
        t -= 1;
        return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
    }
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}
}  // namespace

// Expects t in 0..1 and does not clamp it; Back, Elastic and Bounce eases may leave that range in
// their result or turn back on the way. The Back eases read o as overshoot and the Elastic ones as
// amplitude, while period matters to Elastic alone.
float EvaluateEase(Ease e, float t, float o, float period) {
    switch (e) {
        case Ease::Unset:
            // kDefaultEase must be a real ease, or this call would recurse without end.
            return EvaluateEase(kDefaultEase, t, o, period);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InExpo:
            // The power alone gives 2^-10, about 0.001, at t = 0, so the start is forced to 0;
            // OutExpo pins its end for the same reason.
            return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            // Rounding can push t * t just above 1, and the square root of a negative number would
            // be NaN.
            return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t))) / 2
                            : (std::sqrt(std::max(0.0f, 1 - std::pow(-2 * t + 2, 2.0f))) + 1) / 2;
        case Ease::InBack:
            return t * t * ((o + 1) * t - o);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((o + 1) * u + o) + 1;
        }
        case Ease::InOutBack: {
            float s = o * 1.525f;
            if (t < 0.5f) return (2 * t) * (2 * t) * ((s + 1) * 2 * t - s) / 2;
            float u = 2 * t - 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
        case Ease::InElastic:
            return Elastic(t, o, period, true);
        case Ease::OutElastic:
            return Elastic(t, o, period, false);
        case Ease::InOutElastic:
            // Each half runs a full Elastic at double speed and half height. A missing period
            // becomes 0.45 here, before Elastic could put in its own 0.3.
            if (t < 0.5f) return Elastic(2 * t, o, period > 0 ? period : 0.45f, true) / 2;
            return 0.5f + Elastic(2 * t - 1, o, period > 0 ? period : 0.45f, false) / 2;
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}

// ---- AnimationCurve ------------------------------------------------------------------------

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // The sort is stable so that keys sharing a time keep the order they were given in, matching
    // AddKey, which inserts after equal times.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time would divide by zero, so the slope is then 0. Otherwise, going
    // from 0 to 10 over 2 seconds gives 5 on both facing tangents, which makes the cubic a
    // straight line.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // Zero tangents flatten both ends: a quarter of the way along, the value has covered 3/16 -
    // 2/64, about 0.156 of the range.
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe k) {
    auto pos = std::upper_bound(keys_.begin(), keys_.end(), k.time,
                                [](float t, const Keyframe& x) { return t < x.time; });
    keys_.insert(pos, k);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The checks above leave a t strictly between the first and last key times, so hi is neither
    // the first key nor the end and hi - 1 is valid. Where several inner keys share the time t,
    // the last of them becomes a.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // Infinite tangents make a step (designers use them for holds).
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    // Cubic Hermite weights for the two values and two tangents. Tangents are slopes per unit of
    // time, while s runs 0..1, hence the factor dt on them below.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// ---- Tween ---------------------------------------------------------------------------------

Tween::Tween(float duration) : duration_(std::max(0.0f, std::isfinite(duration) ? duration : 0.0f)) {}
Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    ease_ = ease;
    overshoot_ = overshoot;
    period_ = period;
    // EasedAt prefers a curve over ease_, so a curve left from an earlier call would hide the new
    // ease.
    curve_.reset();
    return *this;
}
Tween& Tween::SetEase(AnimationCurve curve) {
    curve_ = std::make_shared<AnimationCurve>(std::move(curve));
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless and is stored as -1; zero is raised to one loop.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, std::isfinite(seconds) ? seconds : 0.0f);
    return *this;
}
Tween& Tween::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}
Tween& Tween::SetTarget(const void* target) {
    target_ = target;
    return *this;
}
Tween& Tween::SetLink(const Node& node) {
    // Only a token that can expire is kept, so the link does not hold the node alive. hasLink_ is
    // separate because an unset link_ also reads as expired, and tweens without a link would
    // otherwise die at once.
    link_ = node.LifeToken();
    hasLink_ = true;
    return *this;
}
Tween& Tween::SetLink(const Lifetime& lifetime) {
    link_ = lifetime.Watch();
    hasLink_ = true;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    onStart_ = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    onStepComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    onKill_ = std::move(fn);
    return *this;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * float(loops_);
}

// Unlike Duration, this counts the delay, and it takes an endless tween as one loop so that a
// Sequence gets a finite length to lay out.
float Tween::FullDuration() const {
    return delay_ + duration_ * float(loops_ < 0 ? 1 : loops_);
}

float Tween::Elapsed(bool includeLoops) const {
    float e = std::max(0.0f, position_ - delay_);
    if (includeLoops || duration_ <= 0) return e;
    if (complete_) return duration_;
    // Time within the current loop: with delay 1, duration 2 and position 6, e is 5 and two loops
    // are behind, which leaves 1.
    return e - float(lastLoop_) * duration_;
}

float Tween::EasedAt(float t) const {
    if (curve_) {
        const auto& k = curve_->Keys();
        if (k.empty()) return t;
        // Progress is stretched over the curve's own time range, so with keys from 0 to 4 a t of
        // 0.5 reads the curve at 2. The keys need not span 0..1.
        return curve_->Evaluate(Lerp(k.front().time, k.back().time, t));
    }
    return EvaluateEase(ease_, t, overshoot_, period_);
}

// Progress inside one loop before easing; a zero-length tween counts as finished. Odd Yoyo loops
// run backwards: 0.5 seconds into a 2 second loop is 0.25, returned as 0.75.
float Tween::LoopT(int loop, float within) const {
    float t = duration_ > 0 ? std::clamp(within / duration_, 0.0f, 1.0f) : 1.0f;
    if (loopType_ == LoopType::Yoyo && (loop % 2) == 1) t = 1 - t;
    return t;
}

// Returns false when the tween is dead or has just died with its link; the caller must then stop
// without applying a value.
bool Tween::CheckLink() {
    if (killed_) return false;
    if (hasLink_ && link_.expired()) {
        // The node is gone: die without touching it.
        Kill(false);
        return false;
    }
    return true;
}

void Tween::Play() {
    if (!killed_) playing_ = true;
}
void Tween::Pause() {
    playing_ = false;
}

void Tween::Advance(float dt) {
    if (killed_ || !playing_ || complete_) return;
    // A bad or negative step counts as zero, so the tween stays where it is but is still
    // evaluated.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    GotoInternal(position_ + dt, true);
}

// Entry point for a parent Sequence. It goes round the playing_ and complete_ tests in Advance,
// because the parent's time decides where a child stands, and forward tells which way that time
// runs.
void Tween::SetTimelinePosition(float time, bool forward) {
    GotoInternal(time, forward);
}

// Places the tween at an absolute position, delay included, in a fixed order: link check, delay,
// startup, loop changes, value, update, completion. The tween must be owned by a shared_ptr, since
// shared_from_this throws otherwise.
void Tween::GotoInternal(float pos, bool forward) {
    if (!CheckLink()) return;
    auto keep = shared_from_this();  // callbacks may drop the last outside reference
    const bool infinite = loops_ < 0;
    const float total =
        infinite ? std::numeric_limits<float>::infinity() : delay_ + duration_ * float(loops_);
    pos = std::max(0.0f, pos);
    if (!infinite) pos = std::min(pos, total);
    position_ = pos;
    if (!forward && complete_ && pos < total) complete_ = false;  // a parent sequence went back

    if (pos < delay_) {
        // Still waiting (or back inside the delay when a parent plays backwards).
        if (started_ && !forward) Apply(EasedAt(LoopT(0, 0)), 0, false, false);
        return;
    }
    // Startup waits until the delay has passed and runs before the first Apply. Restart and Rewind
    // leave started_ set, so neither it nor onStart_ runs again after them.
    if (!started_) {
        started_ = true;
        Startup();
        if (onStart_) onStart_();
        if (killed_) return;
    }
    float local = pos - delay_;
    int loop = 0;
    float within = 0;
    if (duration_ <= 0) {
        // With no length, every loop passes at once, so a finite tween jumps straight to its last
        // loop.
        loop = infinite ? 0 : loops_ - 1;
        within = 0;
    } else {
        loop = int(std::floor(local / duration_));
        within = local - float(loop) * duration_;
        // At the very end floor yields one loop too many: duration 2, three loops and local 6 give
        // loop 3, which becomes loop 2 with within at 2. The tween then rests on its end value
        // instead of starting a fourth loop.
        if (!infinite && loop >= loops_) {
            loop = loops_ - 1;
            within = duration_;
        }
    }
    bool wrapped = false;
    if (forward && loop > lastLoop_) {
        // Finish the loop we were in (its end value and completions), then count every loop passed.
        Apply(EasedAt(LoopT(lastLoop_, duration_)), Iteration(lastLoop_), false, true);
        if (killed_) return;
        // A long step may pass several loops. Going from loop 0 to 3 reports three steps here; the
        // last loop of a finite tween is reported in the completion block below.
        for (int l = lastLoop_; l < loop; ++l) {
            ++completedLoops_;
            if (onStepComplete_) onStepComplete_();
            if (killed_) return;
        }
        lastLoop_ = loop;
        // A Yoyo loop carries on from the value where the previous one stopped, so only other loop
        // types tell Apply that the value jumped back.
        wrapped = loopType_ != LoopType::Yoyo;
    } else if (!forward && loop < lastLoop_) {
        lastLoop_ = loop;
        wrapped = loopType_ != LoopType::Yoyo;
    }
    float t = duration_ <= 0 ? LoopT(loop, 0) : LoopT(loop, within);
    if (duration_ <= 0) t = (loopType_ == LoopType::Yoyo && loop % 2 == 1) ? 0.0f : 1.0f;
    Apply(EasedAt(t), Iteration(loop), wrapped, forward);
    if (killed_) return;
    if (onUpdate_) onUpdate_();
    if (killed_) return;
    if (!infinite && pos >= total && !complete_) {
        // Set before the callbacks, so a Complete called from one of them returns at once.
        complete_ = true;
        completedLoops_ = loops_;
        if (onStepComplete_) onStepComplete_();
        if (killed_) return;
        if (onComplete_) onComplete_();
        // A child stays alive after completing, because its parent may loop or play backwards and
        // need it again.
        if (autoKill_ && !parent_ && !killed_) Kill(false);
    }
}

void Tween::Complete() {
    if (killed_ || complete_) return;
    // GotoInternal does not complete an endless tween, as it has no total to reach, so this branch
    // sets the flag and calls onComplete_ itself.
    if (loops_ < 0) {
        // Endless: end of the current loop, then treated as complete.
        float end = delay_ + duration_ * float(lastLoop_ + 1);
        GotoInternal(end - 1e-6f, true);
        if (killed_) return;
        Apply(EasedAt(LoopT(lastLoop_, duration_)), Iteration(lastLoop_), false, true);
        complete_ = true;
        if (onComplete_) onComplete_();
        if (autoKill_ && !parent_ && !killed_) Kill(false);
        return;
    }
    // For a finite tween this equals the total computed in GotoInternal, so its completion block
    // runs.
    GotoInternal(FullDuration(), true);
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    // Completing writes the end value, which must not happen once the linked object is gone.
    // Complete may already kill the tween through autoKill_, hence the second test.
    if (complete && !LinkExpired()) {
        Complete();
        if (killed_) return;
    }
    auto keep = shared_from_this();
    // Marked dead before onKill_ runs, so a Kill from inside the callback does nothing and onKill_
    // is called once.
    killed_ = true;
    playing_ = false;
    if (onKill_) {
        auto fn = std::move(onKill_);
        fn();
    }
    // Forget drops the manager's reference, which may be the last one besides keep; keep holds the
    // object alive until this method returns.
    if (manager_) manager_->Forget(this);
}

void Tween::Restart(bool includeDelay) {
    if (killed_ || !CheckLink()) return;
    complete_ = false;
    completedLoops_ = 0;
    lastLoop_ = 0;
    // Passing wrapped as true and forward as false makes a Sequence send its started children back
    // to their start without firing its callback entries.
    if (started_) Apply(EasedAt(LoopT(0, 0)), 0, true, false);
    position_ = includeDelay ? 0 : delay_;
    playing_ = true;
    // When a delay is to be waited out again, the next Advance takes over; otherwise the tween is
    // evaluated right away.
    if (!includeDelay || delay_ <= 0) GotoInternal(position_, true);
}

// Like Restart this returns to the start value, but it leaves the tween paused at position 0,
// ahead of its delay.
void Tween::Rewind() {
    if (killed_ || !CheckLink()) return;
    complete_ = false;
    completedLoops_ = 0;
    lastLoop_ = 0;
    if (started_) Apply(EasedAt(LoopT(0, 0)), 0, true, false);
    position_ = 0;
    playing_ = false;
}

void Tween::Goto(float seconds, bool andPlay) {
    if (killed_) return;
    // The given seconds do not count the delay, while position_ does. With delay 1, Goto(2) moves
    // to position 3, and it counts as forward when the tween stood at 3 or earlier.
    float target = delay_ + std::max(0.0f, seconds);
    GotoInternal(target, target >= position_);
    if (!killed_) playing_ = andPlay;
}

// ---- Sequence ------------------------------------------------------------------------------

void Sequence::Add(float start, TweenPtr t) {
    if (!t || t.get() == this) return;
    // The tween leaves its manager, which would otherwise advance it a second time beside the
    // sequence. The parameter t keeps it alive while the manager lets go.
    if (t->manager_) t->manager_->Forget(t.get());
    t->manager_ = nullptr;
    t->parent_ = this;
    t->playing_ = true;
    Entry e{std::max(0.0f, start), std::move(t), nullptr, nextOrder_++};
    // Entries stay sorted by start and then by order of adding, so those sharing a start run in
    // the order they were added. The forward pass in Apply relies on this to stop at the first
    // entry beyond its target.
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), e, [](const Entry& a, const Entry& b) {
        return a.start != b.start ? a.start < b.start : a.order < b.order;
    });
    entries_.insert(pos, std::move(e));
    Grow();
}

void Sequence::Grow() {
    float d = 0;
    for (auto& e : entries_) d = std::max(d, e.start + (e.tween ? e.tween->FullDuration() : 0.0f));
    // The length only ever grows here, so a trailing gap made by AppendInterval survives later
    // calls. A child's length is read when something is added, so its delay and loops should be
    // set before that.
    duration_ = std::max(duration_, d);
}

Sequence& Sequence::Append(TweenPtr t) {
    // Must be taken before Add, which moves duration_ on. After appending a 2 second and then a 1
    // second tween, Join starts its tween at 2, alongside the second.
    lastJoinStart_ = duration_;
    Add(duration_, std::move(t));
    return *this;
}

Sequence& Sequence::Join(TweenPtr t) {
    Add(lastJoinStart_, std::move(t));
    return *this;
}

Sequence& Sequence::Insert(float at, TweenPtr t) {
    lastJoinStart_ = std::max(0.0f, at);
    Add(at, std::move(t));
    return *this;
}

Sequence& Sequence::Prepend(TweenPtr t) {
    if (!t) return *this;
    float shift = t->FullDuration();
    // Everything present moves back to make room: with entries at 0 and 2, a 1.5 second tween
    // leaves them at 1.5 and 3.5. A following Join starts at 0 with the new one.
    for (auto& e : entries_) e.start += shift;
    duration_ += shift;
    lastJoinStart_ = 0;
    Add(0, std::move(t));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    lastJoinStart_ = duration_;
    // A gap needs no entry, only a longer duration_. A Join right after it starts where the gap
    // begins.
    duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    float shift = std::max(0.0f, seconds);
    for (auto& e : entries_) e.start += shift;
    duration_ += shift;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    return InsertCallback(duration_, std::move(fn));
}

Sequence& Sequence::PrependCallback(std::function<void()> fn) {
    return InsertCallback(0, std::move(fn));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    at = std::max(0.0f, at);
    lastJoinStart_ = at;
    Entry e{at, nullptr, std::move(fn), nextOrder_++};
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), e, [](const Entry& a, const Entry& b) {
        return a.start != b.start ? a.start < b.start : a.order < b.order;
    });
    entries_.insert(pos, std::move(e));
    // A callback has no length, but one placed beyond the end still extends the sequence so that
    // playback can reach it.
    duration_ = std::max(duration_, at);
    return *this;
}

// Turns eased progress into a time on the sequence's own line and moves the children there. local_
// remembers where the previous call ended, which decides the direction and which callbacks were
// crossed.
void Sequence::Apply(float t, int, bool wrapped, bool forward) {
    float target = std::clamp(t * duration_, 0.0f, duration_);
    if (wrapped) {
        // A new loop (or a restart): every entry goes back to its start, last first.
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->tween && it->tween->started_ && !it->tween->killed_)
                it->tween->SetTimelinePosition(0, false);
        local_ = 0;
        everApplied_ = false;
        if (!forward) return;
    }
    // Entries may be killed or the sequence itself by callbacks: work on a copy of the list.
    auto entries = entries_;
    if (target >= local_ || !everApplied_) {
        for (auto& e : entries) {
            if (killed_) return;
            if (e.start > target) break;
            if (!e.tween) {
                // A callback fires when the step passes local_ and reaches its start. One at 1.0
                // fires on a step from 0.9 to 1.0 and not again from 1.0 to 1.1; the first pass
                // also includes one exactly at local_.
                bool crossed = e.start > local_ || (!everApplied_ && e.start >= local_);
                if (crossed && e.callback) e.callback();
                continue;
            }
            Tween& c = *e.tween;
            if (c.killed_) continue;
            float end = e.start + c.FullDuration();
            if (c.complete_ && target >= end) continue;  // already at its end
            // Jumping past an entry still lands it on its end (values and completion). Past the end it
            // gets its own full length: end - start need not give that back in floats, and an entry left
            // a hair short would never complete and would write its value again on every later step.
            c.SetTimelinePosition(target >= end ? c.FullDuration() : target - e.start, true);
        }
    } else {
        // Going back, later entries are undone first, so where two write the same value the
        // earlier one has the last word. Callback entries are skipped in this direction.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (killed_) return;
            if (!it->tween || it->tween->killed_ || !it->tween->started_) continue;
            float end = it->start + it->tween->FullDuration();
            // The target is still at or beyond this entry's end, so its end value stands.
            if (target >= end) continue;
            if (local_ < it->start && target < it->start) continue;
            // An entry being left backwards is clamped to its start: one starting at 2, with time
            // going from 3 to 1, gets position 0 instead of -1.
            it->tween->SetTimelinePosition(std::max(0.0f, target - it->start), false);
        }
    }
    local_ = target;
    everApplied_ = true;
}

// ---- TweenManager --------------------------------------------------------------------------

TweenManager::TweenManager(FrameLoop* loop) : loop_(loop) {
    // Without a loop nothing is hooked up, and the owner has to call Update itself.
    if (loop_)
        hook_ =
            loop_
                ->EveryFrame([this] { Update(float(loop_->DeltaTime()), float(loop_->UnscaledDeltaTime())); },
                             nullptr, FramePhase::Tweens)
                .id;
}

TweenManager::~TweenManager() {
    // The frame callback captures this, so it must be cancelled before the manager goes.
    if (loop_) loop_->Cancel(TimerHandle{hook_});
    // Tweens may outlive the manager through references held elsewhere; clearing the pointer keeps
    // a later Kill from calling into a destroyed manager.
    for (auto& t : tweens_) t->manager_ = nullptr;
}

TweenPtr TweenManager::Add(TweenPtr t) {
    if (!t || t->killed_) return t;
    // Adding a tween twice would put it in the list twice and advance it twice per frame.
    if (t->manager_ == this) return t;
    t->manager_ = this;
    tweens_.push_back(t);
    return t;
}

void TweenManager::Forget(Tween* t) {
    // Written before the erase, which may release the last reference and destroy the tween.
    t->manager_ = nullptr;
    std::erase_if(tweens_, [t](const TweenPtr& p) { return p.get() == t; });
}

TweenPtr TweenManager::FromTo(float from, float to, float duration, std::function<void(float)> setter) {
    auto t = std::make_shared<Tweener>(duration, nullptr, [from, to, setter](float e, int iteration) {
        // The iteration shifts the value by whole ranges: from 0 to 10, with e at 0.5 and
        // iteration 2, the setter gets 25.
        setter(from + (to - from) * (e + float(iteration)));
    });
    return Add(t);
}

TweenPtr TweenManager::Interval(float duration) {
    auto t = std::make_shared<Tweener>(duration, nullptr, nullptr);
    t->SetEase(Ease::Linear);
    return Add(t);
}

TweenPtr TweenManager::DelayedCall(float delay, std::function<void()> fn) {
    auto t = std::make_shared<Tweener>(0, nullptr, nullptr);
    // The delay does the waiting; a tween of zero length then starts and completes in the same
    // step. Even with no delay, fn runs at the next Update and not inside this call.
    t->SetDelay(delay).OnComplete(std::move(fn));
    return Add(t);
}

SequencePtr TweenManager::CreateSequence() {
    auto s = std::make_shared<Sequence>();
    // Children have their own eases, so the sequence's time must run evenly; another ease here
    // would bend them a second time.
    s->SetEase(Ease::Linear);
    Add(s);
    return s;
}

void TweenManager::Update(float dt, float udt) {
    bool outer = !updating_;
    updating_ = true;
    auto snapshot = tweens_;  // tweens created or killed by callbacks change only the live list
    for (auto& t : snapshot) {
        // Tested at each tween's turn, because callbacks of earlier ones may have killed, paused
        // or moved it since the snapshot. Tweens added during the pass first advance in the next
        // Update.
        if (t->killed_ || !t->playing_ || t->complete_ || t->manager_ != this) continue;
        t->Advance(t->unscaled_ ? udt : dt);
    }
    if (outer) updating_ = false;
}

namespace {
template <class Pred, class Fn>
int ForEach(const std::vector<TweenPtr>& list, Pred pred, Fn fn) {
    // The action may kill tweens, and Kill edits the manager's list through Forget, so a copy is
    // walked; it also keeps the tweens alive meanwhile. Activity is tested at each turn, so one
    // killed by an earlier action is not counted.
    auto copy = list;
    int n = 0;
    for (auto& t : copy)
        if (t->IsActive() && pred(*t)) {
            fn(*t);
            ++n;
        }
    return n;
}
}  // namespace

// Searches this manager's own list only. Tweens added to a Sequence have left that list, so they
// are reached through the sequence and not by their own id.
int TweenManager::Kill(std::string_view id, bool complete) {
    return ForEach(
        tweens_, [&](Tween& t) { return t.Id() == id; }, [&](Tween& t) { t.Kill(complete); });
}
int TweenManager::KillTarget(const void* target, bool complete) {
    // Targets are compared by address and not dereferenced, so the pointer may belong to an object
    // already destroyed.
    return ForEach(
        tweens_, [&](Tween& t) { return t.Target() == target; }, [&](Tween& t) { t.Kill(complete); });
}
int TweenManager::KillAll(bool complete) {
    return ForEach(
        tweens_, [](Tween&) { return true; }, [&](Tween& t) { t.Kill(complete); });
}
int TweenManager::Complete(std::string_view id) {
    return ForEach(
        tweens_, [&](Tween& t) { return t.Id() == id; }, [](Tween& t) { t.Complete(); });
}
int TweenManager::Restart(std::string_view id, bool includeDelay) {
    return ForEach(
        tweens_, [&](Tween& t) { return t.Id() == id; }, [&](Tween& t) { t.Restart(includeDelay); });
}
int TweenManager::Pause(std::string_view id) {
    return ForEach(
        tweens_, [&](Tween& t) { return t.Id() == id; }, [](Tween& t) { t.Pause(); });
}
int TweenManager::Play(std::string_view id) {
    return ForEach(
        tweens_, [&](Tween& t) { return t.Id() == id; }, [](Tween& t) { t.Play(); });
}

// The result shares ownership, so the tweens in it stay valid as objects even if they are killed
// later.
std::vector<TweenPtr> TweenManager::TweensById(std::string_view id, bool playingOnly) const {
    std::vector<TweenPtr> out;
    for (auto& t : tweens_)
        if (t->IsActive() && t->Id() == id && (!playingOnly || t->IsPlaying())) out.push_back(t);
    return out;
}

std::vector<TweenPtr> TweenManager::TweensByTarget(const void* target) const {
    std::vector<TweenPtr> out;
    for (auto& t : tweens_)
        if (t->IsActive() && t->Target() == target) out.push_back(t);
    return out;
}

// A paused or completed tween does not count, even while it is still in the list.
bool TweenManager::IsTweening(const void* target) const {
    for (auto& t : tweens_)
        if (t->IsActive() && t->Target() == target && t->IsPlaying() && !t->IsComplete()) return true;
    return false;
}

// A sequence counts as one, since its children are not in tweens_.
size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (auto& t : tweens_)
        if (t->IsActive()) ++n;
    return n;
}

}  // namespace kestro::engine
