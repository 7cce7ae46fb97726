/*
 * Opens and closes the row tooltip with an open flag, a pair of tweens and a single delayed call.
 * The show event fills in the texts and raises the dimming layer, whose button leads to Close.
 * Opening and closing share one timer handle, and each cancels the other's waiting call before
 * setting its own; otherwise a tooltip reopened during the closing fade would lose its
 * tap-catching layer.
 */
#include "match/ui/UI_BoardTooltipController.h"

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "foundation/Localization.h"

namespace kestro {

void UI_BoardTooltipController::Start() {
    // The closed look is zero scale and zero alpha, with the nodes left active, so the layer's tap
    // catching has to be switched off separately.
    _bubblePivot->rect.SetUniformScale(0);
    _fadeImage->color.a = 0;
    _fadeImageButton->interactable = false;
    SetLayerCatchesTaps(false);
}

void UI_BoardTooltipController::OnEnable() {
    showSub_ =
        _onTooltipShow->Subscribe([this](const DiceCombinationType& type, engine::Node* const& target) {
            OnTooltipShow(type, target);
        });
    clickSub_ = _fadeImageButton->onClick.Add([this] { Close(); });
}

void UI_BoardTooltipController::OnDisable() {
    showSub_.Reset();
    clickSub_.Reset();
}

void UI_BoardTooltipController::SetLayerCatchesTaps(bool catches) {
    _fadeImage->raycastTarget = catches;
}

void UI_BoardTooltipController::OnTooltipShow(DiceCombinationType type, engine::Node* target) {
    const std::string key(DiceCombinationData::combinationKeys[type]);
    _titleText->SetText(_localizationSystem->Localize(key, TextCase::TitleCase));
    auto description = _combinationDescription.find(type);
    _descriptionText->SetText(description == _combinationDescription.end()
                                  ? ""
                                  : _localizationSystem->Localize(description->second));
    std::string score = _localizationSystem->Localize("score", TextCase::Capitalized) + " ";
    // The multiplied score wins when a category is in both maps; a category in neither shows just
    // the word for score.
    if (auto x = _xCombinationScore.find(type); x != _xCombinationScore.end())
        score += _localizationSystem->Localize("tooltip_pointsx_score", TextCase::AsIs, {x->second});
    else if (auto s = _combinationScore.find(type); s != _combinationScore.end())
        score += _localizationSystem->Localize(s->second);
    _scoreText->SetText(score);

    // Beside the label, on its row.
    if (target) _bubblePivot->rect.anchoredPosition = {0, target->rect.anchoredPosition.y - 150};
    // The layer covers the board from the start of the opening, although its button answers only
    // after _scaleDuration.
    SetLayerCatchesTaps(true);
    _fadeImageButton->interactable = false;
    open_ = true;
    engine::TweenManager& tweens = GetScene()->Tweens();
    engine::TweenScale(tweens, *_bubblePivot, 1.0f, _scaleDuration);
    engine::TweenFade(tweens, *_fadeImage, 0.5f, _scaleDuration)->SetEase(engine::Ease::Linear);
    engine::FrameLoop& loop = GetScene()->Loop();
    loop.Cancel(pending_);
    // Not closable in the instant it opens: the tap that opened it must not close it too.
    pending_ = loop.CallAfter(
        _scaleDuration, [this] { _fadeImageButton->interactable = true; }, &Life());
}

void UI_BoardTooltipController::Close() {
    // Lets the closed event go out once per opening, however often the layer is tapped.
    if (!open_) return;
    open_ = false;
    // Listeners run while the bubble is still at its current size, but IsOpen() already returns
    // false for them.
    _onBoardTooltipClosed->Invoke();
    engine::TweenManager& tweens = GetScene()->Tweens();
    engine::TweenScale(tweens, *_bubblePivot, 0.0f, _scaleDuration);
    engine::TweenFade(tweens, *_fadeImage, 0.0f, _scaleDuration)->SetEase(engine::Ease::Linear);
    _fadeImageButton->interactable = false;
    engine::FrameLoop& loop = GetScene()->Loop();
    loop.Cancel(pending_);
    // The layer keeps catching taps until the fade has ended, so a tap during it does not land on
    // the board below.
    pending_ = loop.CallAfter(
        _scaleDuration, [this] { SetLayerCatchesTaps(false); }, &Life());
}

}  // namespace kestro
