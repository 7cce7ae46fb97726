#pragma once
// Tweens: values animated over game time on the frame loop (FramePhase::Tweens).
//
// The core evaluates a tween at a normalised time t in [0, 1] through an ease. A Sequence is a
// timeline of (start time, tween) entries, so append, join, insert-at, intervals, callbacks, loops and
// yoyo are all evaluation at a time. A step that jumps past an entry still applies the entry's end
// value and runs its completion. Tweens may be linked to a node: they die with it, without touching it.
//
//   auto t = tweens.To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.5f);
//   t->SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo).OnComplete([] { ... });
//   auto s = tweens.CreateSequence();
//   s->Append(a).Join(b).AppendInterval(0.2f).AppendCallback([] { ... }).Insert(0.1f, c);
//   s->SetId("intro");  tweens.Kill("intro", /*complete=*/true);
//
// Handles are shared pointers: holding one never dangles; a finished or killed tween reports
// IsActive() false and ignores further control calls. A tween starts playing on creation (its clock
// starts in the tween phase of the frame it was created in) unless Pause() is called first.
// Start values are taken when the tween starts (after its delay; in a sequence, when the sequence's
// time first reaches it), so chained moves continue from where the previous one ended.
// Callbacks run on the main thread from the tween phase; a callback may create or kill tweens.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"

namespace kestro::engine {

class FrameLoop;
class Lifetime;
class Node;
struct TimerHandle;

enum class Ease {
    Unset,  // the manager's default (OutQuad)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased value of t in [0, 1]. `overshoot` is the back easings' overshoot (1.70158) and the elastic
// easings' amplitude (>= 1); `period` is the elastic period (0: 0.3).
float EvaluateEase(Ease ease, float t, float overshoot = 1.70158f, float period = 0);

// A designer curve: keyframes joined by cubic Hermite segments (tangents as slopes).
struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    static AnimationCurve EaseInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    // Clamps outside the keys; an empty curve gives 0.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }
    void AddKey(Keyframe k);

  private:
    std::vector<Keyframe> keys_;  // sorted by time
};

enum class LoopType { Restart, Yoyo, Incremental };

class Tween;
class Sequence;
class TweenManager;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    virtual ~Tween();

    // --- set-up (chainable) ---
    Tween& SetEase(Ease ease, float overshoot = 1.70158f, float period = 0);
    Tween& SetEase(AnimationCurve curve);
    // loops: total plays (1 = once); -1 repeats for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& SetId(std::string id);
    Tween& SetTarget(const void* target);
    // Dies (without completing) once `node` is destroyed; never touches it afterwards.
    Tween& SetLink(const Node& node);
    // The same for any owner's lifetime (a component's, an asset's).
    Tween& SetLink(const Lifetime& lifetime);
    // Unscaled: advances with unscaled time (ignores the loop's time scale).
    Tween& SetUpdate(bool unscaled);
    // When false the tween stays alive (inactive-but-reusable) after completing, for Restart().
    Tween& SetAutoKill(bool autoKill);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);  // end of each loop
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // --- control ---
    void Play();
    void Pause();
    void TogglePause() { playing_ ? Pause() : Play(); }
    // Goes to the end (end values, completion callbacks); killed afterwards when auto-kill is on.
    // With infinite loops it goes to the end of the current loop and completes.
    void Complete();
    // Stops for good; with `complete`, completes first. OnKill runs either way.
    void Kill(bool complete = false);
    // Back to the start (start values re-applied) and plays; with includeDelay the delay runs again.
    void Restart(bool includeDelay = true);
    // Back to the start, paused.
    void Rewind();
    // Moves to `seconds` (inside the whole timeline, delay excluded, loops included).
    void Goto(float seconds, bool andPlay = false);

    // --- state ---
    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_; }
    bool IsComplete() const { return complete_; }
    const std::string& Id() const { return id_; }
    const void* Target() const { return target_; }
    float Delay() const { return delay_; }
    float Duration(bool includeLoops = true) const;  // infinite loops: +inf with includeLoops
    // Elapsed time (delay excluded); with includeLoops false, inside the current loop.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const { return completedLoops_; }
    int Loops() const { return loops_; }
    LoopType GetLoopType() const { return loopType_; }
    bool Linked() const { return hasLink_; }
    bool LinkExpired() const { return hasLink_ && link_.expired(); }

    // --- engine side ---
    // Advances by `dt` seconds of the tween's own time (called by the manager or a parent sequence).
    void Advance(float dt);
    // Moves to an absolute time (delay included) as a parent sequence does; `forward` says whether time
    // grows (callbacks run only forward).
    void SetTimelinePosition(float time, bool forward);
    float FullDuration() const;  // delay + all loops (infinite loops count once inside sequences)
    bool InSequence() const { return parent_ != nullptr; }
    bool UnscaledTime() const { return unscaled_; }

  protected:
    explicit Tween(float duration);
    // Apply the value at eased time `t` (0..1, may overshoot); `iteration` counts incremental loops.
    // `wrapped` tells that the timeline jumped back to the start of a loop (restart loops, Restart()).
    virtual void Apply(float t, int iteration, bool wrapped, bool forward) = 0;
    // Called once when the tween first starts (start values taken here).
    virtual void Startup() {}
    float duration_;

  private:
    friend class TweenManager;
    friend class Sequence;
    float EasedAt(float t) const;
    float LoopT(int loop, float within) const;
    int Iteration(int loop) const { return loopType_ == LoopType::Incremental ? loop : 0; }
    void GotoInternal(float position, bool forward);
    bool CheckLink();

    TweenManager* manager_ = nullptr;
    Tween* parent_ = nullptr;
    std::string id_;
    const void* target_ = nullptr;
    std::weak_ptr<const void> link_;
    bool hasLink_ = false;
    Ease ease_ = Ease::Unset;
    float overshoot_ = 1.70158f, period_ = 0;
    std::shared_ptr<AnimationCurve> curve_;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    float delay_ = 0;
    bool unscaled_ = false;
    bool autoKill_ = true;
    bool playing_ = true;
    bool killed_ = false;
    bool complete_ = false;
    bool started_ = false;
    bool delayDone_ = false;
    float position_ = 0;  // timeline position including the delay
    int completedLoops_ = 0;
    int lastLoop_ = 0;
    std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

// A tween that drives a setter with a normalised value; the typed helpers below build on it.
class Tweener final : public Tween {
  public:
    // `startup` runs when the tween starts (capture start values); `apply(t, iteration)` sets the value.
    Tweener(float duration, std::function<void()> startup, std::function<void(float, int)> apply)
        : Tween(duration), startup_(std::move(startup)), apply_(std::move(apply)) {}

  protected:
    void Apply(float t, int iteration, bool, bool) override {
        if (apply_) apply_(t, iteration);
    }
    void Startup() override {
        if (startup_) startup_();
    }

  private:
    std::function<void()> startup_;
    std::function<void(float, int)> apply_;
};

class Sequence final : public Tween {
  public:
    Sequence() : Tween(0) {}
    // Adds at the end of the timeline.
    Sequence& Append(TweenPtr t);
    // Adds at the start of the last appended (or joined) entry, to run alongside it.
    Sequence& Join(TweenPtr t);
    // Adds at the start, pushing everything else later.
    Sequence& Prepend(TweenPtr t);
    // Adds at an absolute time (the timeline grows to fit it).
    Sequence& Insert(float atSeconds, TweenPtr t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
    Sequence& PrependCallback(std::function<void()> fn);
    size_t EntryCount() const { return entries_.size(); }

  protected:
    void Apply(float t, int iteration, bool wrapped, bool forward) override;

  private:
    struct Entry {
        float start = 0;
        TweenPtr tween;  // null for callbacks
        std::function<void()> callback;
        size_t order = 0;
    };
    void Add(float start, TweenPtr t);
    void Grow();
    std::vector<Entry> entries_;
    float lastJoinStart_ = 0;
    float local_ = 0;  // last timeline time applied to the entries
    bool everApplied_ = false;
    size_t nextOrder_ = 0;
};

class TweenManager {
  public:
    // Without a loop the manager is driven by hand through Update().
    explicit TweenManager(FrameLoop* loop = nullptr);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Any value through a getter/setter (float, Vec2, Vec3, Color).
    template <class T>
    TweenPtr To(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration);
    TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                float duration) {
        return To<float>(std::move(getter), std::move(setter), endValue, duration);
    }
    // A value from `from` to `to` (start fixed, no getter).
    TweenPtr FromTo(float from, float to, float duration, std::function<void(float)> setter);
    // A virtual tween that does nothing but take time (wait inside sequences, delayed completion).
    TweenPtr Interval(float duration);
    TweenPtr DelayedCall(float delay, std::function<void()> fn);
    SequencePtr CreateSequence();
    // Registers a tween built elsewhere (a custom Tween subclass).
    TweenPtr Add(TweenPtr t);

    // By id / target; returns how many tweens were affected.
    int Kill(std::string_view id, bool complete = false);
    int KillTarget(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(std::string_view id);
    int Restart(std::string_view id, bool includeDelay = true);
    int Pause(std::string_view id);
    int Play(std::string_view id);
    std::vector<TweenPtr> TweensById(std::string_view id, bool playingOnly = false) const;
    std::vector<TweenPtr> TweensByTarget(const void* target) const;
    bool IsTweening(const void* target) const;
    size_t ActiveCount() const;

    // One step (scaled and unscaled seconds). The loop calls it in FramePhase::Tweens.
    void Update(float dt, float unscaledDt);

  private:
    friend class Tween;
    friend class Sequence;
    void Forget(Tween* t);
    FrameLoop* loop_;
    uint64_t hook_ = 0;
    std::vector<TweenPtr> tweens_;
    bool updating_ = false;
};

namespace detail {
template <class T>
inline T LerpValue(const T& a, const T& b, float t) {
    return Lerp(a, b, t);
}
template <class T>
inline T AddValue(const T& a, const T& b, float times) {
    return a + b * times;
}
inline Color AddValue(const Color& a, const Color& b, float times) {
    return {a.r + b.r * times, a.g + b.g * times, a.b + b.b * times, a.a + b.a * times};
}
inline Color SubValue(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
template <class T>
inline T SubValue(const T& a, const T& b) {
    return a - b;
}
}  // namespace detail

template <class T>
TweenPtr TweenManager::To(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                          float duration) {
    struct State {
        T start{}, end{};
    };
    auto st = std::make_shared<State>();
    st->end = endValue;
    auto t = std::make_shared<Tweener>(
        duration, [st, getter] { st->start = getter ? getter() : st->start; },
        [st, setter](float e, int iteration) {
            T base = detail::AddValue(st->start, detail::SubValue(st->end, st->start), float(iteration));
            T v = detail::LerpValue(base, detail::AddValue(base, detail::SubValue(st->end, st->start), 1.0f),
                                    e);
            if (iteration == 0) v = detail::LerpValue(st->start, st->end, e);
            setter(v);
        });
    return Add(t);
}

}  // namespace kestro::engine
