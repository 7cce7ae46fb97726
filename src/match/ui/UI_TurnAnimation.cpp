/*
 * Builds one sequence per turn change that carries the header's bar from one player's place to the
 * other's. The bar shrinks against its outer edge, slides across, and grows from the outer edge on
 * the far side, while a nested sequence handles its scale and images. The targets derive from the
 * place and size recorded in Awake, so that must run before the first animation moves the bar.
 */
#include "match/ui/UI_TurnAnimation.h"

#include <algorithm>
#include <memory>

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"

namespace kestro {

void UI_TurnAnimation::Awake() {
    const engine::RectTransform& bar = _turnImageRectTransform->rect;
    _startLocalPosition = bar.LocalPosition();
    _startSizeDelta = {bar.sizeDelta.x, bar.sizeDelta.y, 0};
}

void UI_TurnAnimation::OnEnable() {
    sub_ = _onCurrentPlayerChanged->Subscribe([this](const int& p) { OnPlayerChanged(p); });
}

void UI_TurnAnimation::OnDisable() {
    sub_.Reset();
}

void UI_TurnAnimation::OnPlayerChanged(int p) {
    // The field starts at 0, so a first event for player 0 animates nothing and the bar keeps its
    // authored place.
    if (p == _currentPlayer) return;
    _currentPlayer = p;
    auto* scene = GetScene();
    if (!scene) return;
    engine::TweenManager& tm = scene->Tweens();
    engine::Node& bar = *_turnImageRectTransform;
    // For a width of 600 shrinking to 200, d is 400, and each half step moves the centre by 200.
    // Sigma is the direction of those steps and also mirrors the start place for players other
    // than 0.
    const float W = _startSizeDelta.x, H = _startSizeDelta.y, w = _firstShrinkWidth, d = W - w;
    const float sigma = p == 0 ? 1.f : -1.f;
    const bool first = p == 0, second = p == 1;
    // The whole animation runs at _animationSpeed: every length is divided by it.
    const float k = 1.f / std::max(_animationSpeed, 1e-3f);
    const float shrinkTime = _firstShrinkDuration * k, moveTime = _moveDuration * k,
                scaleTime = _movingImageScaleDuration * k;
    auto linear = [](engine::TweenPtr t) {
        t->SetEase(engine::Ease::Linear);
        return t;
    };
    auto moveX = [&](float by, float duration) {
        // Relative to where the bar is when the step starts.
        auto start = std::make_shared<float>(0);
        // The start value is shared by both lambdas, which run after moveX has returned: the first
        // stores it, the second adds the eased offset.
        auto t = std::make_shared<engine::Tweener>(
            duration, [start, &bar] { *start = bar.rect.anchoredPosition.x; },
            [start, by, &bar](float e, int) { bar.rect.anchoredPosition.x = *start + by * e; });
        tm.Add(t);
        t->SetLink(bar);
        return linear(t);
    };
    // A turn change in mid-flight must stop the old run before the new one drives the same bar.
    if (sequence_) sequence_->Kill();
    sequence_ = tm.CreateSequence();
    sequence_->SetEase(engine::Ease::Linear);
    sequence_->SetLink(GetNode());

    // Shrink with one edge in place.
    sequence_->Append(linear(engine::TweenSize(tm, bar, {w, H}, shrinkTime)));
    // With a centred pivot at x -250 and width 600, the left edge is at -550. Moving to -450 at
    // width 200 keeps it there.
    sequence_->Join(moveX(sigma * d / 2, shrinkTime));
    // Slide to the player's place, the header's texts recoloured on the way.
    const float slideStart = sequence_->Duration(false);
    // The target is absolute, so a run that began from an interrupted position still ends in the
    // right place. For player 1 and a start x of -250 it is 250 + 200 = 450; the growing step then
    // brings the bar back to 250.
    auto slide = engine::TweenLocalMove(
        tm, bar, {sigma * _startLocalPosition.x - sigma * d / 2, _startLocalPosition.y, _startLocalPosition.z},
        moveTime);
    slide->SetEase(engine::Ease::InSine);
    sequence_->Append(slide);
    for (engine::Text* t : _textsPlayer1)
        if (t) sequence_->Join(linear(engine::TweenColor(tm, *t, first ? _activeColorText : _inactiveColorText, moveTime)));
    for (engine::Text* t : _textsPlayer2)
        if (t) sequence_->Join(linear(engine::TweenColor(tm, *t, second ? _activeColorText : _inactiveColorText, moveTime)));

    // The bar's look: squeezed and dimmed while it moves, the new player's look faded in.
    auto look = tm.CreateSequence();
    look->SetEase(engine::Ease::Linear);
    look->Append(linear(engine::TweenScale(tm, bar, _movingImageScale, scaleTime)));
    look->Join(linear(engine::TweenFade(tm, *_turnImage1, first ? _movingImageFadeAmount : 0.f, scaleTime)));
    look->Join(linear(engine::TweenFade(tm, *_turnImage2, second ? _movingImageFadeAmount : 0.f, scaleTime)));
    // Holds the squeezed look for the rest of the slide: 0.4 - 2 * 0.1 = 0.2 with the default
    // times. When the two scale steps need longer than the slide the pause is 0 and the look
    // outlasts it.
    look->AppendInterval(std::max(0.f, moveTime - 2 * scaleTime));
    look->Append(linear(engine::TweenScale(tm, bar, engine::Vec2{1, 1}, scaleTime)));
    look->Join(linear(engine::TweenFade(tm, *_turnImage1, first ? 1.f : 0.f, scaleTime)));
    look->Join(linear(engine::TweenFade(tm, *_turnImage2, second ? 1.f : 0.f, scaleTime)));
    const float lookLength = look->Duration(false);
    sequence_->Insert(slideStart, look);

    // Grow back with the other edge in place: centred on the player's place at full width.
    const float growStart = slideStart + moveTime;
    // Inserted at a computed time, not appended, because a long look would push the end of the
    // sequence past the slide.
    sequence_->Insert(growStart, linear(engine::TweenSize(tm, bar, {W, H}, shrinkTime)));
    sequence_->Insert(growStart, moveX(sigma * d / 2, shrinkTime));

    // Frames start with the shrink at time 0, not with the slide, and take as long as the look.
    // Unset frames are skipped.
    auto raise = [&](engine::Node* frame, bool active, float activeY, float inactiveY) {
        if (frame) sequence_->Insert(0, linear(engine::TweenAnchorPosY(tm, *frame, active ? activeY : inactiveY, lookLength)));
    };
    raise(_photoPlayer1, first, _photoActiveAnchorPosY, _photoInactiveAnchorPosY);
    raise(_namePlayer1, first, _nameActiveAnchorPosY, _nameInactiveAnchorPosY);
    raise(_photoPlayer2, second, _photoActiveAnchorPosY, _photoInactiveAnchorPosY);
    raise(_namePlayer2, second, _nameActiveAnchorPosY, _nameInactiveAnchorPosY);
}

}  // namespace kestro
