/*
 * Plays the versus intro as one sequence, from the badges' flight to the hand-over to the match
 * screen. Each activation first resets the elements to their hidden state and then builds the
 * sequence anew, so the intro can be shown repeatedly. The first badge's hit delay times both the
 * sound and the collision, and the later steps are placed by the length the sequence has reached.
 */
#include "match/ui/UI_VSAnimation.h"

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "foundation/FailSoft.h"
#include "match/ui/UI_VSBehaviour.h"

namespace kestro {

void UI_VSAnimation::Awake() {
    // References that are already set are kept; the search through the parents only fills gaps.
    if (!_canvasGroup) _canvasGroup = GetNode().GetComponentInParent<engine::CanvasGroup>(true);
    if (!_vsAnimation) _vsAnimation = GetNode().GetComponentInParent<UI_VSBehaviour>(true);
}

void UI_VSAnimation::Activated() {
    UIBehaviour_Component::Activated();
    ResetAnimation();
    StartAnimation();
}

void UI_VSAnimation::ResetAnimation() {
    // The old run is stopped before the values are reset, or it could go on writing them.
    if (sequence_) sequence_->Kill();
    sequence_.reset();
    for (UI_VSPlayerBadgeAnimation* badge : _playerBadgeAnimations)
        if (badge) badge->ResetAnimation();
    _vsElements->alpha = 0;
    _vsImage->rect.localScale = {0, 0};
    _line->rect.localScale = {1, 0};
    if (_canvasGroup) _canvasGroup->alpha = 1;
    if (_hitVFXReference) _hitVFXReference->SetActive(false);
}

void UI_VSAnimation::PlayHit() {
    // Counts the hit even when there is no effect node to show.
    ++hitsPlayed_;
    if (!_hitVFXReference) return;
    _hitVFXReference->SetActive(true);
    if (auto* scene = GetScene()) {
        _hitVFXReference->rect.localScale = {1, 1};
        // The effect ends by itself, as a particle burst does, and leaves the emblem in view.
        engine::Node* effect = &*_hitVFXReference;
        engine::PunchScale(scene->Tweens(), *effect, {0.6f, 0.6f}, 0.4f)->OnComplete([effect] {
            effect->SetActive(false);
        });
    }
}

void UI_VSAnimation::StartAnimation() {
    auto* scene = GetScene();
    if (KESTRO_FAIL_SOFT(!scene || _playerBadgeAnimations.empty() || !_playerBadgeAnimations[0], *this)) return;
    engine::TweenManager& tweens = scene->Tweens();
    const float h = _playerBadgeAnimations[0]->GetHitDelay();
    sequence_ = tweens.CreateSequence();
    sequence_->SetLink(GetNode());
    // A hit delay of 1.0 puts the sound at 0.6; a delay of 0.3 puts it at 0.
    sequence_->InsertCallback(SoundDelay(h), [this] {
        if (_vsScreenSFX) _vsScreenSFX->Play();
    });
    for (UI_VSPlayerBadgeAnimation* badge : _playerBadgeAnimations)
        if (badge) sequence_->Insert(0, badge->StartAppearAnimation(tweens));
    sequence_->InsertCallback(h, [this] { PlayHit(); });
    // Read once, so that the letters and the emblem start together after the badges' flight.
    float at = sequence_->Duration(false);
    sequence_->Insert(at, engine::TweenAlpha(tweens, *_vsElements, 1, _vsElementsFadeDuration));
    sequence_->Insert(at, engine::TweenScale(tweens, *_vsImage, 1.f, _vsImageScaleDuration));
    sequence_->Append(engine::TweenScale(tweens, *_line, engine::Vec2{1, 1}, _lineScaleDuration));
    sequence_->AppendInterval(_idleDuration);
    // Read again after the pause, so that the badges leave together.
    at = sequence_->Duration(false);
    for (UI_VSPlayerBadgeAnimation* badge : _playerBadgeAnimations)
        if (badge) sequence_->Insert(at, badge->StartDisappearAnimation(tweens));
    // Appended last, so the match screen takes over only after the badges have left.
    sequence_->AppendCallback([this] {
        if (_vsAnimation) _vsAnimation->OnAnimationCompleted();
    });
}

}  // namespace kestro
