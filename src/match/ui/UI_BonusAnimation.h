#pragma once
// The upper-section bonus celebration of one player column and card column: once the play-score
// animation is over, the six upper tiles pulse one after another, the column's bonus line fills along
// them, and the bonus label grows, spins and floats away while the badge turns from grey to its colour.
// It is reset at every match start and whenever it is enabled.
//
//   bonus._playerIndex = 0; bonus._combinationIndex = 2;   // the third column of the local player
#include "engine/Tween.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "foundation/AudioSystem.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"
#include "match/ui/UI_BonusLinesHolder.h"
#include "match/ui/UI_ResultsButtonsHolder.h"

namespace kestro {

class GameplayHandler;
class GameModeBase;

class UI_BonusAnimation : public engine::Component {
  public:
    Required<FloatVariable> _playAnimationDuration{"_playAnimationDuration"};
    Required<IntEvent> _onBonusReceived{"_onBonusReceived"};
    Required<SimpleEvent> _onStartGame{"_onStartGame"};
    Required<IntVariable> _currentPlayer{"_currentPlayer"};
    Required<ResultsButtonsReference> _resultsButtonsReference{"_resultsButtonsReference"};
    Required<BonusLinesReference> _bonusLinesReference{"_bonusLinesReference"};
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<GameModeBase> _localGamemode{"_localGamemode"};
    Optional<AudioData> _bonusSectionSFX{"_bonusSectionSFX"};
    Required<engine::Node> _bonusTextAnimation{"_bonusTextAnimation"};
    Required<engine::CanvasGroup> _bonusTextAnimationCanvasGroup{"_bonusTextAnimationCanvasGroup"};
    Optional<engine::Node> _particles{"_particles"};
    Optional<engine::Image> _bonusText{"_bonusText"};
    engine::Color _textColor = engine::Color::White();
    float _scale = 1.2f;
    std::shared_ptr<engine::Sprite> _greyOutSpriteText, _normalSpriteText;
    int _playerIndex = 0;
    int _combinationIndex = 0;
    float _firstScaleDuration = 0.1f;
    float _secondScaleDuration = 0.1f;
    float _scoreWaitTime = 0.2f;
    engine::AnimationCurve _textScaleAnimationCurve = engine::AnimationCurve::EaseInOut();
    engine::AnimationCurve _sequenceAnimationCurve = engine::AnimationCurve::Linear();
    float _textScaleDuration = 0.3f;
    float _textRotationAmount = 20;  // degrees
    float _textRotationDuration = 0.3f;
    float _textMoveAmount = 120;
    float _textMoveDuration = 0.4f;
    float sequenceTimeScale = 0.5f;
    engine::Vec2 _startPos{0, 0};
    engine::SequencePtr _tilesSequence, _lineSequence, _textSequence;

    void OnBonusReceived(int column);
    void ResetAnimation();
    void BonusAnimation();
    // Returns the tiles sequence's length in seconds, before the time scale.
    float InitializeTilesAnimation();
    void InitializeLineAnimation(float duration);
    void InitializeTextAnimation(float startTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    // Authored seconds as they play under the sequences' time scale.
    float Scaled(float seconds) const {
        return sequenceTimeScale > 0 ? seconds / sequenceTimeScale : seconds;
    }
    void Kill();
    Subscription bonusSub_, startSub_;
    engine::TimerHandle pending_;
};

}  // namespace kestro
