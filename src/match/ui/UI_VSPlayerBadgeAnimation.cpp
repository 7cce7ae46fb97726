/*
 * Builds the badge's move sequences from its marker nodes and returns them to the caller. The
 * sequences name only their targets, so ResetAnimation has to put the badge at the start before
 * the appear sequence is built.
 */
#include "match/ui/UI_VSPlayerBadgeAnimation.h"

#include "engine/TweenHelpers.h"

namespace kestro {

void UI_VSPlayerBadgeAnimation::ResetAnimation() {
    GetNode().rect.anchoredPosition = _startPosition->rect.anchoredPosition;
    // The tilt is set here and lasts through the flight to the hit marker; only the settle step
    // turns it to 0.
    GetNode().rect.rotation = _hitRotation;
}

engine::SequencePtr UI_VSPlayerBadgeAnimation::StartAppearAnimation(engine::TweenManager& tweens) {
    engine::Node& self = GetNode();
    auto sequence = tweens.CreateSequence();
    auto toHit = engine::TweenAnchorPos(tweens, self, _hitPosition->rect.anchoredPosition, _moveHitDuration);
    toHit->SetEase(_moveHitCurve);
    sequence->Append(toHit);
    auto toIdle = engine::TweenAnchorPos(tweens, self, _idlePosition->rect.anchoredPosition, _moveIdleDuration);
    toIdle->SetEase(_moveIdleCurve);
    auto upright = engine::TweenRotation(tweens, self, 0, _moveIdleDuration);
    upright->SetEase(_moveIdleCurve);
    // Join lets the turn run alongside the settle move, not after it: with the default durations
    // the whole takes 0.5 + 0.3 = 0.8 seconds.
    sequence->Append(toIdle).Join(upright);
    return sequence;
}

engine::SequencePtr UI_VSPlayerBadgeAnimation::StartDisappearAnimation(engine::TweenManager& tweens) {
    auto sequence = tweens.CreateSequence();
    auto away = engine::TweenAnchorPos(tweens, GetNode(), _startPosition->rect.anchoredPosition,
                                       _moveDisappearDuration);
    away->SetEase(_moveHitCurve);
    sequence->Append(away);
    return sequence;
}

}  // namespace kestro
