#pragma once
// The boot loading bar: creeps to three quarters over 5 s while the systems start, then fills in
// 0.25 s once they have all reported.
#include "engine/Tween.h"
#include "engine/scene/Node.h"
#include "foundation/Events.h"
#include "foundation/ProgressBar.h"

namespace kestro {

class UI_LoadingBar : public engine::Component {
  public:
    Required<SimpleEvent> _onSystemsInitialized{"_onSystemsInitialized"};
    Required<ProgressBar> _progressBar{"_progressBar"};
    engine::TweenPtr _fillTween;

    static constexpr float kSlowFill = 0.75f;
    static constexpr float kSlowSeconds = 5.0f;
    static constexpr float kFinishSeconds = 0.25f;

    void StartFilling();
    void OnSystemsInitialized();
    void Start() override { StartFilling(); }
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::TweenPtr FillTo(float from, float to, float seconds);
    Subscription initSub_;
};

}  // namespace kestro
