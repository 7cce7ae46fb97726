#pragma once
// The full-screen five-of-a-kind celebration. Each one holds one unit of the match's input-block
// counter from its start until its scale-out ends: 1 s, then the content pops in with the glows
// spinning, waits, and scales out. A celebration whose tween is killed, or whose node is switched
// off, gives its unit back at once, so input never stays blocked.
#include <functional>
#include <memory>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Tween.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "foundation/AudioSystem.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class UI_KestroAnimation : public engine::Component {
  public:
    static constexpr double kStartDelay = 1.0;

    Required<SimpleEvent> _onKestro{"_onKestro"};
    // Makes one stars effect; it removes itself when it ends. None: no stars.
    std::function<void()> _starsVFXPrefab;
    Required<IntVariable> _inputLocked{"_inputLocked"};
    Optional<AudioData> _kestroSFX{"_kestroSFX"};
    Required<engine::Node> _glow1{"_glow1"};
    Required<engine::Node> _glow2{"_glow2"};
    Required<engine::Node> _animationContent{"_animationContent"};
    Required<engine::Image> _background{"_background"};
    float _backgroundAlpha = 0.7f;
    float _firstScaleDuration = 0.35f;
    float _secondScaleDuration = 0.25f;
    float _waitTime = 1.0f;
    engine::Vec3 _rotationAmountGlow1{0, 0, 90}, _rotationAmountGlow2{0, 0, -90};
    float _rotationDuration = 2.0f;
    engine::SequencePtr _rotateSequence;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }
    void StartAnimation();
    // Celebrations still holding their unit.
    int Running() const;

  private:
    struct Run {
        bool held = false;
        engine::TimerHandle show, hide;
        engine::TweenPtr fadeIn, popIn, fadeOut, scaleOut;
    };
    void Show(const std::shared_ptr<Run>& run);
    void Hide(const std::shared_ptr<Run>& run);
    void Finish(const std::shared_ptr<Run>& run);
    std::vector<std::shared_ptr<Run>> runs_;
    Subscription sub_;
};

}  // namespace kestro
