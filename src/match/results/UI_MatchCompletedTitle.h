#pragma once
// Small pieces of the results screen: the title that names the result, the scale-in or fade-in of a
// block, and the choice of which leave buttons (next match, rematch) the finished match's mode offers.
#include <string>
#include <vector>

#include "engine/Tween.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "foundation/Localization.h"
#include "foundation/TextCase.h"
#include "match/EndGameState.h"
#include "match/results/UI_MatchCompletedAnimationComponent.h"

namespace kestro {

class GameModeBase;
class GameplayHandler;

class UI_MatchCompletedTitle : public engine::Component {
  public:
    Required<LocalizationSystem> _localizationSystem{"_localizationSystem"};
    std::vector<engine::Text*> _texts;
    TextCase _textCase = TextCase::UPPERCASE;
    std::string _winKey = "results_win", _drawKey = "results_draw", _loseKey = "results_lose";

    void SetText(EndGameState result);
    // The key a result is named by.
    const std::string& KeyFor(EndGameState result) const;
    bool WantsUpdate() const override { return false; }
};

class UI_MatchCompletedShowAnimation : public UI_MatchCompletedAnimationComponent {
  public:
    enum class AnimationType { Scale = 0, Fade = 1 };
    AnimationType _animationType = AnimationType::Scale;
    float _animationDuration = 0.3f;
    engine::Ease _animationEase = engine::Ease::OutBack;
    Optional<engine::CanvasGroup> _canvasGroup{"_canvasGroup"};
    Optional<engine::Node> _target{"_target"};

    void ActivateAnimation() override { ResetAnimation(); }
    void ResetAnimation();
    engine::TweenPtr ShowAnimation();
    void CompleteAnimation();
};

class UI_MatchCompletedButtonsHandler : public UIBehaviour_Component {
  public:
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    std::vector<GameModeBase*> _rematchGameModes, _nextMatchGameModes;
    Required<engine::Node> _rematchButton{"_rematchButton"};
    Required<engine::Node> _nextMatchButton{"_nextMatchButton"};

    void Activated() override;
};

}  // namespace kestro
