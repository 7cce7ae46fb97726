/*
 * Builds the results screen's motion as tween sequences, with the win and loss builders nesting
 * those of the focus, wings and rewards animations. Reset methods put the nodes into their state
 * before the animation, and the builders schedule tweens from there. Rest places are recorded
 * before the nodes are moved, because the animations overwrite the very fields they are read from.
 * Everything runs on the scene's tween manager, and some callbacks capture their component, which
 * has to outlive them. The crown is not nested: the win sequence starts it from a callback and
 * leaves a gap of its length.
 */
#include "match/results/UI_WinAnimation.h"

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"

namespace kestro {

namespace {

// Needs a component that already belongs to a scene, since the tween manager is the scene's own.
engine::TweenManager& TweensOf(const engine::Component& c) {
    return c.GetScene()->Tweens();
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Focus

void UI_PlayerFocusAnimation::Start() {
    // The photo's place is read once. Reset() calls this too, and a second reading after a played
    // animation would take the shifted place for the rest place, so each replay would drift by
    // _photoMoveFadeOffset.
    if (started_) return;
    started_ = true;
    if (_playerPhoto) photoStartPos_ = _playerPhoto->rect.anchoredPosition;
}

// Undoes what an earlier run left behind. Calling Start() first makes sure photoStartPos_ is
// filled even when a reset comes before the component has started. The container gets back its
// scale but not its position, which is left to the caller.
void UI_PlayerFocusAnimation::Reset(float otherAlpha) {
    Start();
    _playerContainer->rect.SetUniformScale(1);
    if (_playerPhoto) {
        _playerPhoto->rect.SetUniformScale(1);
        _playerPhoto->rect.anchoredPosition = photoStartPos_;
        if (auto* img = _playerPhoto->GetComponent<engine::Image>()) img->color = engine::Color::White();
    }
    if (_winnerBadge) _winnerBadge->rect.SetUniformScale(0);
    if (_opponentPlayerElements) _opponentPlayerElements->alpha = otherAlpha;
    if (_vsScreenElements) _vsScreenElements->alpha = otherAlpha;
}

// Alpha 0 hides the opponent and versus groups from the outset, which is why StartAnimation(true)
// has no fade for them.
void UI_PlayerFocusAnimation::ResetForOnePlayerAnimation() {
    Reset(0);
}

void UI_PlayerFocusAnimation::ResetForTwoPlayersAnimation() {
    Reset(1);
}

// Moves and enlarges the container, then fades the photo out while it grows and drifts. At the
// default times the move takes 0.4 s, the fade of the opponent runs beside it for 0.3 s, and the
// photo step lasts from 0.4 to 0.7 s.
engine::SequencePtr UI_PlayerFocusAnimation::StartAnimation(bool isSolo) {
    using engine::Ease;
    auto& tm = TweensOf(*this);
    auto seq = tm.CreateSequence();
    seq->Append(engine::TweenAnchorPos(tm, *_playerContainer,
                                       _playerContainerCenterPos->rect.anchoredPosition, _moveDuration)
                    ->SetEase(Ease::Linear)
                    .shared_from_this());
    seq->Join(engine::TweenScale(tm, *_playerContainer, _centerScale, _moveDuration)
                  ->SetEase(Ease::Linear)
                  .shared_from_this());
    if (!isSolo) {
        for (engine::CanvasGroup* group : {_opponentPlayerElements.get(), _vsScreenElements.get()})
            if (group)
                seq->Join(engine::TweenAlpha(tm, *group, 0, _player2FadeDuration)
                              ->SetEase(Ease::Linear)
                              .shared_from_this());
    }
    if (_playerPhoto) {
        // Taken once, before the inserts below lengthen the sequence, so the photo's tweens and
        // the badge share one start. In a two-player run a _player2FadeDuration of 0.6 s would
        // push that start from 0.4 to 0.6 s.
        const float at = seq->Duration(false);
        if (auto* img = _playerPhoto->GetComponent<engine::Image>())
            seq->Insert(at, engine::TweenFade(tm, *img, 0, _playerPhotoFadeDuration)
                                ->SetEase(Ease::InSine)
                                .shared_from_this());
        seq->Insert(at, engine::TweenScale(tm, *_playerPhoto, _photoScaleFade, _playerPhotoFadeDuration)
                            ->SetEase(Ease::Linear)
                            .shared_from_this());
        seq->Insert(at, engine::TweenAnchorPos(tm, *_playerPhoto, photoStartPos_ + _photoMoveFadeOffset,
                                               _playerPhotoFadeDuration)
                            ->SetEase(Ease::Linear)
                            .shared_from_this());
        // The badge belongs to the photo's step, so without a photo it keeps the scale 0 that
        // Reset() gave it.
        if (_winnerBadge)
            seq->Insert(at, engine::TweenScale(tm, *_winnerBadge, 1, _playerPhotoFadeDuration)
                                ->SetEase(Ease::OutSine)
                                .shared_from_this());
    }
    return seq;
}

// Second half of the focus, to be appended after StartAnimation(): carries the container on from
// the centre to the rewards place and shrinks it, by default from scale 1.2 to 0.8 in 0.4 s.
engine::SequencePtr UI_PlayerFocusAnimation::FocusFinalPosition() {
    auto& tm = TweensOf(*this);
    auto seq = tm.CreateSequence();
    seq->Append(engine::TweenAnchorPos(tm, *_playerContainer, _rewardsPlayerCenterPos->rect.anchoredPosition,
                                       _rewardsPlayerMoveDuration)
                    ->SetEase(engine::Ease::InOutSine)
                    .shared_from_this());
    seq->Join(engine::TweenScale(tm, *_playerContainer, _rewardsPlayerScale, _rewardsPlayerMoveDuration)
                  ->SetEase(engine::Ease::InOutSine)
                  .shared_from_this());
    return seq;
}

// ---------------------------------------------------------------------------------------------------
// Crown

void UI_CrownAnimation::ResetAnimation() {
    for (engine::Node* crown : _crowns)
        if (crown) crown->rect.anchoredPosition = _startPos->rect.anchoredPosition;
    // diceStart_ is only a {0, 0} placeholder until the first StartAnimation() has read the die's
    // place; without the flag an early reset would move the die to that point.
    if (_dice && diceKnown_) _dice->rect.anchoredPosition = diceStart_;
}

// Turns keys 1 to 3 into touch, farthest push and return, with values 0, 1 and 0. Key 2 keeps its
// share of the time left after key 1: with key times 0, 0.4, 0.7 and 1 it lands at (0.7 - 0.4) /
// (1 - 0.4) = 0.5. This takes the crown's curve to end at time 1. Whatever else a key holds is
// copied unchanged.
std::optional<engine::AnimationCurve> UI_CrownAnimation::BounceCurve(const engine::AnimationCurve& moveEase) {
    const auto& keys = moveEase.Keys();
    if (keys.size() < 4) return std::nullopt;
    const float t1 = keys[1].time, t2 = keys[2].time;
    // The retiming below divides by 1 - t1, which has to stay above zero.
    if (t1 >= 1.0f) return std::nullopt;
    engine::Keyframe k0 = keys[1], k1 = keys[2], k2 = keys[3];
    k0.time = 0;
    k0.value = 0;
    k1.time = (t2 - t1) / (1 - t1);
    k1.value = 1;
    k2.time = 1;
    k2.value = 0;
    return engine::AnimationCurve({k0, k1, k2});
}

engine::SequencePtr UI_CrownAnimation::StartAnimation() {
    // Read at the first play only. A replay can begin while the die is still pushed aside, and
    // reading it then would make the pushed place its rest place.
    if (_dice && !diceKnown_) {
        diceStart_ = _dice->rect.anchoredPosition;
        diceKnown_ = true;
    }
    ResetAnimation();
    auto& tm = TweensOf(*this);
    auto seq = tm.CreateSequence();
    const engine::Vec2 s = _startPos->rect.anchoredPosition, c = _crownPos->rect.anchoredPosition;
    for (engine::Node* crown : _crowns)
        if (crown)
            seq->Insert(
                0,
                engine::TweenAnchorPos(tm, *crown, c, _moveDuration)->SetEase(_moveEase).shared_from_this());
    std::optional<engine::AnimationCurve> bounce = BounceCurve(_moveEase);
    if (_dice && bounce) {
        // A value in bounce means that _moveEase has at least four keys, so both indexes exist. t1
        // is the share of the move at which the crown strikes, v how far along its path it stands
        // at key 2.
        const float t1 = _moveEase.Keys()[1].time, v = _moveEase.Keys()[2].value;
        const engine::Vec2 d = diceStart_;
        // Pushes the die by the same offset that the crown has from _crownPos at key 2. With s.y =
        // 300, c.y = 100 and v = 0.9 the crown stands at 120, and the die goes to d.y + 200 * 0.1
        // = d.y + 20.
        const engine::Vec2 out = d - (c - s) * (1 - v);
        engine::Node* die = _dice;
        seq->InsertCallback(t1 * _moveDuration, [this] { ++impacts_; });
        // Fills the rest of the crown's move: with t1 = 0.4 and a move of 0.5 s it starts at 0.2 s
        // and lasts 0.3 s, so both end together. The ease is linear because the curve already
        // holds the timing. The lambda keeps a bare pointer to the die, hence the link to that
        // node.
        seq->Insert(t1 * _moveDuration, tm.FromTo(0, 1, (1 - t1) * _moveDuration,
                                                  [die, d, out, curve = *bounce](float t) {
                                                      die->rect.anchoredPosition =
                                                          d + (out - d) * curve.Evaluate(t);
                                                  })
                                            ->SetEase(engine::Ease::Linear)
                                            .SetLink(*die)
                                            .shared_from_this());
    }
    return seq;
}

// ---------------------------------------------------------------------------------------------------
// Wings

void UI_WingsAnimation::Start() {
    // Places are taken once, while the wings are still at rest; an empty _wings leaves the record
    // open for a later call. A null wing gets a placeholder so that an index means the same wing
    // in both lists, and _wings must not grow after this.
    if (!startPositions_.empty() || _wings.empty()) return;
    for (engine::Node* wing : _wings)
        startPositions_.push_back(wing ? wing->rect.anchoredPosition : engine::Vec2{});
}

void UI_WingsAnimation::ResetAnimation() {
    // Has to come first, as it records the rest places that the loop then shifts the wings away
    // from.
    Start();
    for (size_t i = 0; i < _wings.size(); ++i)
        if (_wings[i]) {
            _wings[i]->rect.anchoredPosition = startPositions_[i] + _startAnimationOffset;
            _wings[i]->rect.SetUniformScale(0);
        }
}

engine::SequencePtr UI_WingsAnimation::StartAnimation() {
    Start();
    auto& tm = TweensOf(*this);
    auto seq = tm.CreateSequence();
    // This ease bends the timeline as a whole, on top of the OutSine that each wing's tweens have.
    seq->SetEase(engine::Ease::InSine);
    // The time scale stretches the whole timeline alike, so it divides every time in it.
    const float scale = _animationSpeed > 0 ? 1 / _animationSpeed : 1;
    for (size_t i = 0; i < _wings.size(); ++i) {
        if (!_wings[i]) continue;
        // With speed 2 the scale is 0.5, so the wing at index 2 starts at 2 * 0.1 * 0.5 = 0.1 s
        // and takes 0.35 * 0.5 = 0.175 s. A null wing is skipped but its slot in the stagger
        // stays. A speed of zero or less counts as 1.
        const float at = float(i) * _wingInterval * scale, duration = _moveDuration * scale;
        seq->Insert(at, engine::TweenAnchorPos(tm, *_wings[i], startPositions_[i], duration)
                            ->SetEase(engine::Ease::OutSine)
                            .shared_from_this());
        seq->Insert(at, engine::TweenScale(tm, *_wings[i], 1, duration)
                            ->SetEase(engine::Ease::OutSine)
                            .shared_from_this());
    }
    return seq;
}

// ---------------------------------------------------------------------------------------------------
// Win

void UI_WinAnimation::Start() {
    // Must run before Reset() first shifts the ribbon, as Reset() measures its offset from this
    // place and does not call Start() itself.
    if (_winnerRibbon) ribbonStartPos_ = _winnerRibbon->GetNode().rect.anchoredPosition;
}

void UI_WinAnimation::Reset() {
    if (_vfx) {
        _vfx->GetNode().SetActive(false);
        // StartAnimation() ends by fading this group to 0, so a replay needs its alpha back; until
        // then the inactive node and scale 0 hide it.
        _vfx->alpha = 1;
        _vfx->GetNode().rect.SetUniformScale(0);
    }
    _playerContainer->rect.SetUniformScale(1);
    if (_winnerRibbon) {
        _winnerRibbon->alpha = 0;
        _winnerRibbon->GetNode().rect.anchoredPosition = ribbonStartPos_ + _ribbonAnimationOffset;
    }
    if (_playerScoreContainer) _playerScoreContainer->alpha = 1;
}

void UI_WinAnimation::ResetForTwoPlayersAnimation() {
    _playerContainer->rect.anchoredPosition = _playerContainerStartPos;
    _playerFocusAnimation->ResetForTwoPlayersAnimation();
    Reset();
}

void UI_WinAnimation::ResetForOnePlayerAnimation() {
    // A lone player is centred sideways, while the height stays that of the two-player layout.
    _playerContainer->rect.anchoredPosition = {0, _playerContainerStartPos.y};
    _playerFocusAnimation->ResetForOnePlayerAnimation();
    Reset();
}

// Chains the focus, the wings with ribbon and glow, the crown, the move to the rewards place and
// the optional rewards. Append opens a step after the previous ones and Join runs beside the last
// appended one, so reordering these calls changes the timing. One of the reset methods should have
// run before.
engine::SequencePtr UI_WinAnimation::StartAnimation(bool isSolo) {
    using engine::Ease;
    auto& tm = TweensOf(*this);
    auto seq = tm.CreateSequence();
    seq->AppendCallback([this] {
        if (_winScreenSFX) _winScreenSFX->Play();
        confettiEmitting_ = true;
        if (_confettiParticles) _confettiParticles->SetActive(true);
    });
    seq->Append(_playerFocusAnimation->StartAnimation(isSolo));
    // The node has to be active before the wings step, whose joined scale tween makes it grow from
    // 0.
    seq->AppendCallback([this] {
        if (_vfx) _vfx->GetNode().SetActive(true);
    });
    // Element 0 is appended and the others are joined to it, so its length also times the ribbon
    // and the glow. With two wings at default values that is 0.1 + 0.35 = 0.45 s, and the ribbon
    // takes 0.45 / 1.5 = 0.3 s. Without element 0 the whole step is left out.
    if (!_wingsAnimations.empty() && _wingsAnimations[0]) {
        auto first = _wingsAnimations[0]->StartAnimation();
        const float length = first->Duration(false);
        seq->Append(first);
        for (size_t i = 1; i < _wingsAnimations.size(); ++i)
            if (_wingsAnimations[i]) seq->Join(_wingsAnimations[i]->StartAnimation());
        if (_winnerRibbon) {
            seq->Join(engine::TweenAnchorPos(tm, _winnerRibbon->GetNode(), ribbonStartPos_, length / 1.5f)
                          ->SetEase(Ease::OutSine)
                          .shared_from_this());
            seq->Join(engine::TweenAlpha(tm, *_winnerRibbon, 1, length / 1.5f)
                          ->SetEase(Ease::OutSine)
                          .shared_from_this());
        }
        if (_vfx)
            seq->Join(
                engine::TweenScale(tm, _vfx->GetNode(), 1, length)->SetEase(Ease::Linear).shared_from_this());
    }
    // Runs from a callback because building the crown's sequence acts at once: it moves crowns and
    // die back to their starts and reads the markers. As it is not nested here, the interval after
    // it holds its time open.
    seq->AppendCallback([this] { _crownAnimation->StartAnimation(); });
    seq->AppendInterval(_crownAnimation->GetDuration());
    seq->Append(_playerFocusAnimation->FocusFinalPosition());
    // These fades run beside the move just appended. They use this component's own
    // _rewardsPlayerMoveDuration, a separate field from the focus animation's, so change both to
    // keep them in step.
    for (engine::CanvasGroup* group : {_winnerRibbon.get(), _playerScoreContainer.get(), _vfx.get()})
        if (group)
            seq->Join(engine::TweenAlpha(tm, *group, 0, _rewardsPlayerMoveDuration)
                          ->SetEase(Ease::InOutSine)
                          .shared_from_this());
    if (_rewardsAnimation)
        if (auto popIn = _rewardsAnimation->StartAnimation()) seq->Append(popIn);
    seq->AppendCallback([this] {
        // No new confetti; what is in flight would finish its fall.
        confettiEmitting_ = false;
        if (_confettiParticles) _confettiParticles->SetActive(false);
    });
    return seq;
}

// ---------------------------------------------------------------------------------------------------
// Loss and draw

engine::SequencePtr UI_LoseAnimation::StartAnimation() {
    auto& tm = TweensOf(*this);
    auto seq = tm.CreateSequence();
    seq->AppendCallback([this] {
        if (_loseDrawAnimationSFX) _loseDrawAnimationSFX->Play();
    });
    // Passing false runs the two-player form, so the opponent and versus groups fade out here too.
    seq->Append(_playerFocusAnimation->StartAnimation(false));
    // Starts together with the focus. At the default times its 0.5 s are over before the 0.7 s of
    // a focus with a photo, so it does not delay the next step.
    if (_playerScoreContainer)
        seq->Join(engine::TweenAlpha(tm, *_playerScoreContainer, 0, 0.5f)
                      ->SetEase(engine::Ease::InOutSine)
                      .shared_from_this());
    seq->Append(_playerFocusAnimation->FocusFinalPosition());
    if (_rewardsAnimation)
        if (auto popIn = _rewardsAnimation->StartAnimation()) seq->Append(popIn);
    return seq;
}

}  // namespace kestro
