#pragma once
// The results screen's score counters: each player's total counts up from 0, at most 2 s long, while a
// counter sound plays; the sequence is placed by the results conductor into its own.
//
//   _sequence->Append(counters.StartAnimation(isSolo));
#include <string>
#include <vector>

#include "engine/Tween.h"
#include "engine/scene/Graphic.h"
#include "foundation/AudioSystem.h"
#include "match/results/UI_MatchCompletedAnimationComponent.h"

namespace kestro {

class GameplayHandler;

class UI_ScoreCounter : public UI_MatchCompletedAnimationComponent {
  public:
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<engine::Text> _scoreText{"_scoreText"};
    int _playerIndex = 0;
    float _animationSpeed = 60.0f;  // points per second
    static constexpr float kMaxDuration = 2.0f;

    int Score() const;
    float Duration() const;
    void ActivateAnimation() override;
    engine::SequencePtr StartAnimation();
    // The nearest whole number, a half going up, with thousands separators: 1234.5 -> "1,235".
    static std::string FormatCount(float value);
};

class UI_PlayersCounterAnimation : public UIBehaviour_Component {
  public:
    Optional<AudioData> _counterSFX{"_counterSFX"};
    std::vector<UI_ScoreCounter*> _scoreCounters;  // player 0 first
    float _sfxInterval = 0.1f;
    float _lastSFXPlay = -1e9f;

    engine::SequencePtr StartAnimation(bool isSolo);
    void PlayCounterSFX();
    // Counter sounds played (for tests and the developer view).
    int SoundsPlayed() const { return soundsPlayed_; }

  private:
    int soundsPlayed_ = 0;
};

}  // namespace kestro
