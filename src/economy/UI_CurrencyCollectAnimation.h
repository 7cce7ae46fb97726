#pragma once
// A currency's fly-in: on each request a burst of particles flies from the reward to the currency's
// counter in the top bar, the request's progress listener hears the landings, a short sound plays at the
// hits (at most one per gap), and the completion runs when the flight ends or is skipped.
//
// The flight: the skip control is offered when allowed (below); after the delay the bar shows this
// currency (the flight waits for its slide); the particles fly; `_duration` seconds later the flight
// ends: the skip control is hidden, the bar shows what it showed before, and the completion runs.
// The skip event ends it at once. The skip control is offered while the skip switch is on, the UI state
// is not one of `_nonSkipStates`, and either no input-block process is registered (offset (0, 0)) or a
// registered one is listed in `_skippableProcesses` (the first match by registry order; one unit of it
// is removed so the control can be tapped).
//
// One flight at a time: a request during a flight waits its turn. Every request's completion runs
// exactly once; a failure inside a flight is logged and still ends it (skip control hidden, not playing,
// completion run), so nothing waiting on it is left blocked.
#include <deque>
#include <functional>
#include <vector>

#include "economy/SkippableProcessData.h"
#include "engine/Lifetime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Particles.h"
#include "foundation/AudioSystem.h"
#include "foundation/Events.h"
#include "foundation/PlayCurrencyAnimationEvent.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class KestroResource;
class ProcessesVariable;
class ResourcesPositionsReference;
class SkipFlowEvent;
class UIStateBase;
class UISystem;
class VisibleCurrencyHandler;

class UI_CurrencyCollectAnimation : public engine::Component {
  public:
    Required<PlayCurrencyAnimationEvent> _onPlayAnimation{"_onPlayAnimation"};
    Required<VisibleCurrencyHandler> _visibleCurrencyHandler{"_visibleCurrencyHandler"};
    Required<BoolVariable> _kestroSkipAnimationsEnabled{"_kestroSkipAnimationsEnabled"};
    Required<SimpleEvent> _onSkipTriggered{"_onSkipTriggered"};
    Required<SkipFlowEvent> _onEnableSkipUI{"_onEnableSkipUI"};
    Required<SimpleEvent> _onSkipDisabled{"_onSkipDisabled"};
    Required<ProcessesVariable> _globalInputBlocked{"_globalInputBlocked"};
    std::vector<UIStateBase*> _nonSkipStates;
    Required<UISystem> _uiSystem{"_uiSystem"};
    Required<engine::Particles> _particles{"_particles"};
    Required<ResourcesPositionsReference> _resourcesPositions{"_resourcesPositions"};
    Optional<AudioData> _impactSfx{"_impactSfx"};  // none: silent landings
    float _impactGap = 0.08f;                      // seconds between two impact sounds at least
    float _duration = 1.4f;
    Required<KestroResource> kestroResource{"kestroResource"};
    std::vector<SkippableProcessData> _skippableProcesses;

    bool _isPlaying = false;
    KestroResource* cachedKestroResource = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    void Play(const PlayCurrencyAnimationData& request);
    void Skip();
    // Requests waiting for the current flight to end.
    size_t Waiting() const { return queue_.size(); }
    // Whether the current flight offered the skip control.
    bool SkipOffered() const { return skipOffered_; }

  private:
    void Start(PlayCurrencyAnimationData request);
    void Fly();
    void Complete();
    // Runs a step of the flight; a throw is logged and ends the flight.
    void Guard(const char* step, const std::function<void()>& fn);
    bool CanSkip(engine::Vec2& offset);
    void OnLanded(int stillToLand);
    void Log(const std::string& message) const;

    PlayCurrencyAnimationData current_;
    std::deque<PlayCurrencyAnimationData> queue_;
    bool skipOffered_ = false;
    double lastImpact_ = -1e9;
    engine::Lifetime flight_;  // cancelled by a skip or the end of the flight
    SubscriptionBag subs_;
    Subscription landings_;
};

}  // namespace kestro
