#pragma once
// The results screen's win and loss animations: the focus that brings a player's block to the centre,
// the crown that drops onto the winner's die with a bounce, the wings that unfold, and the win sequence
// (sound, confetti, ribbon, glow) and the loss sequence that put them together. Each returns a tween
// sequence for the results conductor to place into its own.
//
// Markers are nodes laid out beside what moves to them (same parent), so a marker's anchored position
// is the target's destination.
#include <optional>
#include <vector>

#include "economy/UI_RewardsAnimation.h"
#include "engine/Tween.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Node.h"
#include "foundation/AudioSystem.h"
#include "match/results/UI_MatchCompletedAnimationComponent.h"

namespace kestro {

class UI_PlayerFocusAnimation : public engine::Component {
  public:
    Required<engine::Node> _playerContainer{"_playerContainer"};
    Required<engine::Node> _playerContainerCenterPos{"_playerContainerCenterPos"};
    Optional<engine::Node> _playerPhoto{"_playerPhoto"};
    Optional<engine::Node> _winnerBadge{"_winnerBadge"};
    Optional<engine::CanvasGroup> _opponentPlayerElements{"_opponentPlayerElements"};
    Optional<engine::CanvasGroup> _vsScreenElements{"_vsScreenElements"};
    Required<engine::Node> _rewardsPlayerCenterPos{"_rewardsPlayerCenterPos"};
    float _moveDuration = 0.4f;
    float _centerScale = 1.2f;
    float _playerPhotoFadeDuration = 0.3f;
    float _photoScaleFade = 1.4f;
    engine::Vec2 _photoMoveFadeOffset{0, 40};
    float _player2FadeDuration = 0.3f;
    float _rewardsPlayerMoveDuration = 0.4f;
    float _rewardsPlayerScale = 0.8f;

    void ResetForOnePlayerAnimation();
    void ResetForTwoPlayersAnimation();
    engine::SequencePtr StartAnimation(bool isSolo);
    engine::SequencePtr FocusFinalPosition();

    void Start() override;
    bool WantsUpdate() const override { return false; }

  private:
    void Reset(float otherAlpha);
    engine::Vec2 photoStartPos_{0, 0};
    bool started_ = false;
};

class UI_CrownAnimation : public UI_MatchCompletedAnimationComponent {
  public:
    std::vector<engine::Node*> _crowns;
    Required<engine::Node> _startPos{"_startPos"};
    Required<engine::Node> _crownPos{"_crownPos"};
    Optional<engine::Node> _dice{"_dice"};
    float _moveDuration = 0.5f;
    engine::AnimationCurve _moveEase;  // at least four keys

    float GetDuration() const { return _moveDuration; }
    void ActivateAnimation() override { ResetAnimation(); }
    void ResetAnimation();
    // Plays on its own; also returned for tests.
    engine::SequencePtr StartAnimation();

    // The die's bounce on impact, made from keys 1..3 of the crown's curve, retimed to 0..1; none when
    // the curve has fewer than four keys or its key 1 stands at time 1 (no time left for an impact).
    static std::optional<engine::AnimationCurve> BounceCurve(const engine::AnimationCurve& moveEase);
    // Times played (for tests).
    int ImpactsPlayed() const { return impacts_; }

  private:
    engine::Vec2 diceStart_{0, 0};
    bool diceKnown_ = false;
    int impacts_ = 0;
};

class UI_WingsAnimation : public UI_MatchCompletedAnimationComponent {
  public:
    std::vector<engine::Node*> _wings;
    engine::Vec2 _startAnimationOffset{0, -60};
    float _moveDuration = 0.35f;
    float _wingInterval = 0.1f;
    float _animationSpeed = 1.0f;

    void ActivateAnimation() override { ResetAnimation(); }
    void ResetAnimation();
    engine::SequencePtr StartAnimation();
    void Start() override;

  private:
    std::vector<engine::Vec2> startPositions_;
};

class UI_WinAnimation : public engine::Component {
  public:
    // The confetti: shown while it emits (pieces in flight are not modelled).
    Optional<engine::Node> _confettiParticles{"_confettiParticles"};
    Optional<AudioData> _winScreenSFX{"_winScreenSFX"};
    Required<engine::Node> _playerContainer{"_playerContainer"};
    std::vector<UI_WingsAnimation*> _wingsAnimations;  // element 0 sets the timing
    Optional<engine::CanvasGroup> _winnerRibbon{"_winnerRibbon"};
    Optional<engine::CanvasGroup> _vfx{"_vfx"};
    Required<UI_CrownAnimation> _crownAnimation{"_crownAnimation"};
    Optional<engine::CanvasGroup> _playerScoreContainer{"_playerScoreContainer"};
    Required<UI_PlayerFocusAnimation> _playerFocusAnimation{"_playerFocusAnimation"};
    engine::Vec2 _playerContainerStartPos{0, 0};
    engine::Vec2 _ribbonAnimationOffset{0, 80};
    float _rewardsPlayerMoveDuration = 0.4f;
    // The older layout's slot pop-in; none in the newer layout.
    Optional<UI_RewardsAnimation> _rewardsAnimation{"_rewardsAnimation"};

    void ResetForOnePlayerAnimation();
    void ResetForTwoPlayersAnimation();
    engine::SequencePtr StartAnimation(bool isSolo);
    bool ConfettiEmitting() const { return confettiEmitting_; }

    void Start() override;
    bool WantsUpdate() const override { return false; }

  private:
    void Reset();
    engine::Vec2 ribbonStartPos_{0, 0};
    bool confettiEmitting_ = false;
};

class UI_LoseAnimation : public engine::Component {
  public:
    Optional<AudioData> _loseDrawAnimationSFX{"_loseDrawAnimationSFX"};
    Required<UI_PlayerFocusAnimation> _playerFocusAnimation{"_playerFocusAnimation"};
    Optional<engine::CanvasGroup> _playerScoreContainer{"_playerScoreContainer"};
    Optional<UI_RewardsAnimation> _rewardsAnimation{"_rewardsAnimation"};

    engine::SequencePtr StartAnimation();
    bool WantsUpdate() const override { return false; }
};

}  // namespace kestro
