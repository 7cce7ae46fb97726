#pragma once
// The versus intro: the players' badges fly in and collide (the hit effect plays, the intro sound
// 0.4 s before), the versus letters fade in with the emblem, the line grows, a pause, the badges leave,
// and the match screen takes over (UI_VSBehaviour::OnAnimationCompleted).
#include <vector>

#include "engine/Tween.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "foundation/AudioSystem.h"
#include "foundation/UIBehaviour_Component.h"
#include "match/ui/UI_VSPlayerBadgeAnimation.h"

namespace kestro {

class UI_VSBehaviour;

class UI_VSAnimation : public UIBehaviour_Component {
  public:
    // Played when the badges collide (shown, then its own animation runs).
    Optional<engine::Node> _hitVFXReference{"_hitVFXReference"};
    Optional<AudioData> _vsScreenSFX{"_vsScreenSFX"};
    // Element 0 sets the timing.
    std::vector<UI_VSPlayerBadgeAnimation*> _playerBadgeAnimations;
    Required<engine::CanvasGroup> _vsElements{"_vsElements"};
    Required<engine::Node> _vsImage{"_vsImage"};
    Required<engine::Node> _line{"_line"};
    float _vsElementsFadeDuration = 0.25f;
    float _vsImageScaleDuration = 0.25f;
    float _lineScaleDuration = 0.2f;
    float _idleDuration = 0.6f;
    // Found above the component when it wakes.
    Optional<engine::CanvasGroup> _canvasGroup{"_canvasGroup"};
    Optional<UI_VSBehaviour> _vsAnimation{"_vsAnimation"};

    // The sound's lead on the collision.
    static constexpr float kSoundLead = 0.4f;

    void Awake() override;
    void Activated() override;
    void ResetAnimation();
    void StartAnimation();
    // The sound's delay for a flight of `hitDuration` seconds: never before the intro starts.
    static float SoundDelay(float hitDuration) { return hitDuration > kSoundLead ? hitDuration - kSoundLead : 0.f; }
    const engine::SequencePtr& Sequence() const { return sequence_; }
    int HitsPlayed() const { return hitsPlayed_; }

  private:
    void PlayHit();
    engine::SequencePtr sequence_;
    int hitsPlayed_ = 0;
};

}  // namespace kestro
