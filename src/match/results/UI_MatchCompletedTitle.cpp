/*
 * Writes the localized result into the title labels, scales or fades a block in, and decides by
 * the finished match's mode which leave buttons are on. A block is hidden by ResetAnimation, then
 * shown either by the tween ShowAnimation returns or at once by CompleteAnimation.
 */
#include "match/results/UI_MatchCompletedTitle.h"

#include <algorithm>

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "match/GameplayHandler.h"

namespace kestro {

const std::string& UI_MatchCompletedTitle::KeyFor(EndGameState result) const {
    if (result == EndGameState::Draw) return _drawKey;
    if (result == EndGameState::Lose) return _loseKey;
    // Win is the fallback for any value other than Draw and Lose.
    return _winKey;
}

void UI_MatchCompletedTitle::SetText(EndGameState result) {
    const std::string text = _localizationSystem->Localize(KeyFor(result), _textCase);
    for (engine::Text* label : _texts)
        if (label) label->SetText(text);
}

void UI_MatchCompletedShowAnimation::ResetAnimation() {
    if (_animationType == AnimationType::Fade) {
        if (_canvasGroup) _canvasGroup->alpha = 0;
    } else if (_target) {
        _target->rect.SetUniformScale(0);
    }
}

engine::TweenPtr UI_MatchCompletedShowAnimation::ShowAnimation() {
    auto& tm = GetScene()->Tweens();
    engine::TweenPtr tween;
    // With neither part assigned the tween is an empty interval of the same length, so a caller
    // can still chain or await it.
    if (_animationType == AnimationType::Fade && _canvasGroup)
        tween = engine::TweenAlpha(tm, *_canvasGroup, 1, _animationDuration);
    else if (_target)
        tween = engine::TweenScale(tm, *_target, 1, _animationDuration);
    else
        tween = tm.Interval(_animationDuration);
    tween->SetEase(_animationEase);
    return tween;
}

void UI_MatchCompletedShowAnimation::CompleteAnimation() {
    if (_target) _target->rect.SetUniformScale(1);
    if (_canvasGroup) _canvasGroup->alpha = 1;
}

void UI_MatchCompletedButtonsHandler::Activated() {
    UIBehaviour_Component::Activated();
    GameModeBase* mode = _gameplayHandler->gameMode();
    auto listed = [mode](const std::vector<GameModeBase*>& modes) {
        // A null mode is in no list, so without a mode both buttons are turned off.
        return mode && std::find(modes.begin(), modes.end(), mode) != modes.end();
    };
    _rematchButton->SetActive(listed(_rematchGameModes));
    _nextMatchButton->SetActive(listed(_nextMatchGameModes));
}

}  // namespace kestro
