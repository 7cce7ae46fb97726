#pragma once
// Flies a dice set into the score-card cell of a committed category: each die shrinks, turns and moves
// to the cell one after another, then the commit sound plays and the effect appears at the cell. The
// whole commit animation's length is published for the match flow's hand-over delay.
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/scene/Node.h"
#include "foundation/AudioSystem.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"
#include "match/MatchEvents.h"
#include "match/ui/UI_ResultsButtonsHolder.h"

namespace kestro {

class GameModeBase;
class GameplayHandler;

class DicePlayScoreAnimation : public engine::Component {
  public:
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<GameModeBase> _gameModeLocalMultiplayer{"_gameModeLocalMultiplayer"};
    Required<IntVariable> _currentPlayer{"_currentPlayer"};
    Required<ResultsButtonsReference> _resultsButtonsReference{"_resultsButtonsReference"};
    Required<DiceCombinationEvent> _onPlayScore{"_onPlayScore"};
    Required<IntVariable> _currentPlayerIndex{"_currentPlayerIndex"};
    Required<FloatVariable> _playScoreAnimationDuration{"_playScoreAnimationDuration"};
    // A template, copied at the cell; none: no effect.
    Optional<const engine::Node> _scoreExplosionEffect{"_scoreExplosionEffect"};
    Required<IntVariable> _inputBlocked{"_inputBlocked"};
    Required<AudioData> _submitScoreSFX{"_submitScoreSFX"};
    std::vector<engine::Node*> _dice;  // the die models, in die order (their parents move)
    int _playerIndex = 0;
    float _animationDelay = 0.2f, _diceDelay = 0.1f, _diceMoveDuration = 0.4f, _diceScaleDuration = 0.1f,
          _diceEndScale = 0.4f, _diceStartScale = 1.2f, _waitTimeEndAnimation = 0.3f;

    // The commit animation's length for `diceCount` dice.
    float AnimationDuration(size_t diceCount) const {
        return _waitTimeEndAnimation + _diceScaleDuration + _diceMoveDuration + _animationDelay +
               _diceDelay * float(diceCount);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    void OnPlayScore(const DiceCombinationData& key);

  private:
    void Play(engine::Vec2 target);
    Subscription playSub_;
    engine::FrameLoop* loop_ = nullptr;
    int blocksHeld_ = 0;
};

}  // namespace kestro
