/*
 * Answers a committed category by finding its score cell and flying the dice of this set there.
 * OnPlayScore decides whether this set is the one to fly, reads the cell's centre at once and has
 * the frame loop call Play after _animationDelay. Play builds one sequence of staggered tweens and
 * keeps _inputBlocked raised until that sequence is killed.
 */
#include "match/ui/DicePlayScoreAnimation.h"

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "match/GameplayHandler.h"

namespace kestro {

void DicePlayScoreAnimation::Awake() {
    loop_ = &GetScene()->Loop();
    // _dice must be filled before Awake. With the defaults and five dice this gives 0.3 + 0.1 +
    // 0.4 + 0.2 + 0.1 * 5 = 1.5.
    _playScoreAnimationDuration->SetValue(AnimationDuration(_dice.size()));
}

void DicePlayScoreAnimation::OnEnable() {
    if (_onPlayScore)
        playSub_ = _onPlayScore->Subscribe([this](const DiceCombinationData& key) { OnPlayScore(key); });
}

void DicePlayScoreAnimation::OnDisable() {
    playSub_.Reset();
}

void DicePlayScoreAnimation::OnPlayScore(const DiceCombinationData& key) {
    const bool local = _gameplayHandler && _gameModeLocalMultiplayer &&
                       _gameplayHandler->gameMode() == _gameModeLocalMultiplayer;
    // In the local two-player mode set 0 flies for either player and set 1 stays out; in other
    // modes a set flies only when its index is the current player's.
    const int current = _currentPlayer->Value();
    if (current != _playerIndex) {
        if (!(_playerIndex == 0 && local)) return;
    } else if (local && _playerIndex != 0) {
        return;
    }
    // The current-player index has not moved on yet: the commit is raised before the turn passes.
    const int cellPlayer = _currentPlayerIndex->Value();
    UI_ResultsButtonsHolder* holder = _resultsButtonsReference->objectReference;
    engine::Node* cell = holder ? holder->Find(cellPlayer, key) : nullptr;
    if (!cell) return;
    GetScene()->UpdateLayout();
    const engine::Vec2 target = cell->rect.WorldCenter();
    loop_->CallAfter(
        _animationDelay, [this, target] { Play(target); }, &Life());
}

void DicePlayScoreAnimation::Play(engine::Vec2 worldTarget) {
    auto& tweens = GetScene()->Tweens();
    auto seq = tweens.CreateSequence();
    seq->SetLink(GetNode());
    _inputBlocked->SetValue(_inputBlocked->Value() + 1);
    // Counts this component's own share of the blocker, so overlapping flights each take back just
    // one.
    ++blocksHeld_;
    seq->OnKill([this] {
        // Lowered exactly once, whether the sequence completed or its node went away.
        if (blocksHeld_ <= 0) return;
        --blocksHeld_;
        _inputBlocked->SetValue(_inputBlocked->Value() - 1);
    });

    for (size_t i = 0; i < _dice.size(); ++i) {
        engine::Node* die = _dice[i];
        engine::Node* parent = die ? die->Parent() : nullptr;
        if (!die || !parent) continue;
        const float t = float(i) * _diceDelay;
        // The target in the coordinates the die's parent is placed in.
        engine::Vec2 target = worldTarget;
        // The parent's anchored position counts in its own parent's space; if that matrix has no
        // inverse, the world point is used as it is.
        if (engine::Node* space = parent->Parent()) {
            bool ok = false;
            engine::Affine2 inverse = space->rect.World().Inverse(&ok);
            if (ok) target = inverse.Apply(worldTarget);
        }
        seq->Insert(t, engine::TweenScale(tweens, *die, _diceStartScale, _diceScaleDuration)
                           ->SetEase(engine::Ease::Linear)
                           .shared_from_this());
        seq->Insert(t, engine::TweenRotation(tweens, *die, die->rect.rotation + 170.f,
                                             _diceMoveDuration + _diceScaleDuration));
        seq->Insert(t + _diceScaleDuration,
                    engine::TweenScale(tweens, *die, _diceEndScale, _diceMoveDuration));
        // X eases in while Y runs linearly, so the path bends instead of being straight.
        seq->Insert(t + _diceScaleDuration,
                    engine::TweenAnchorPosX(tweens, *parent, target.x, _diceMoveDuration)
                        ->SetEase(engine::Ease::InSine)
                        .shared_from_this());
        seq->Insert(t + _diceScaleDuration,
                    engine::TweenAnchorPosY(tweens, *parent, target.y, _diceMoveDuration)
                        ->SetEase(engine::Ease::Linear)
                        .shared_from_this());
        seq->InsertCallback(t + _diceScaleDuration + _diceMoveDuration, [die] {
            die->rect.localScale = {0, 0};
        });
    }
    // With the defaults, 0.1 + 0.4 = 0.5 is where die 0 lands, while later dice are still in
    // flight.
    seq->InsertCallback(_diceDelay + _diceMoveDuration, [this, worldTarget] {
        _submitScoreSFX->Play();
        if (!_scoreExplosionEffect) return;
        engine::Node& effect = GetScene()->Instantiate(*_scoreExplosionEffect, &GetScene()->Root());
        effect.SetActive(true);
        effect.rect.anchorMin = effect.rect.anchorMax = {0, 0};
        effect.rect.anchoredPosition = worldTarget;
    });
    // Eases the sequence as a whole, so the offsets above are timeline positions rather than
    // elapsed time.
    seq->SetEase(engine::Ease::InQuart);
}

}  // namespace kestro
