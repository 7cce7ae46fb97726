/*
 * Builds the tween sequences that swap two text containers and slide the helper. The new text and
 * _activeContainer change when a method is called, while scales and positions change as the
 * returned sequence plays. None of the methods stores its result in _sequence, so KillSequence
 * stops only what a caller has put there.
 */
#include "tutorial/TutorialTextPanel.h"

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"

namespace kestro {

engine::TweenManager& TutorialTextPanel::Tweens() const {
    return GetScene()->Tweens();
}

engine::SequencePtr TutorialTextPanel::NewSequence() {
    auto s = Tweens().CreateSequence();
    s->SetTarget(this);
    s->SetLink(GetNode());
    return s;
}

void TutorialTextPanel::KillSequence() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
}

void TutorialTextPanel::ResetContainers() {
    _textContainer1->rect.SetUniformScale(0);
    _textContainer2->rect.SetUniformScale(0);
}

engine::SequencePtr TutorialTextPanel::SetPanelText(const std::string& text) {
    // From 0 or 2 the next container is 1, from 1 it is 2; 3 - next names the other one, so with
    // next = 2 container 1 shrinks.
    const int next = _activeContainer == 1 ? 2 : 1;
    for (engine::Text* t : Texts(next))
        if (t) t->SetText(text);
    auto s = NewSequence();
    s->Append(engine::TweenScale(Tweens(), Container(3 - next), 0.0f, _textPanelScaleDuration))
        .Join(engine::TweenScale(Tweens(), Container(next), 1.0f, _textPanelScaleDuration));
    _activeContainer = next;
    return s;
}

engine::SequencePtr TutorialTextPanel::HideTextPanel() {
    auto s = NewSequence();
    if (_activeContainer != 0)
        s->Append(engine::TweenScale(Tweens(), Container(_activeContainer), 0.0f, _textPanelScaleDuration));
    _activeContainer = 0;
    return s;
}

engine::SequencePtr TutorialTextPanel::SetStateHelper(bool visible) {
    const float width = _diceHelper->rect.sizeDelta.x;
    auto s = NewSequence();
    // A helper 200 wide hides at -210, ten units beyond its own width.
    s->Append(engine::TweenAnchorPosX(Tweens(), *_diceHelper, visible ? 0.0f : -(width + 10),
                                      _diceHelperMoveDuration));
    return s;
}

engine::SequencePtr TutorialTextPanel::HideHelper() {
    KillSequence();
    auto s = NewSequence();
    // A swap killed halfway can leave the inactive container partly scaled, and HideTextPanel
    // shrinks only the active one; the reset at the end zeroes both.
    s->Append(HideTextPanel()).Append(SetStateHelper(false)).OnComplete([this] { ResetContainers(); });
    return s;
}

engine::SequencePtr TutorialTextPanel::HideBothTextPanelsSequence() {
    KillSequence();
    auto s = NewSequence();
    s->Append(engine::TweenScale(Tweens(), *_textContainer1, 0.0f, _textPanelScaleDuration))
        .Join(engine::TweenScale(Tweens(), *_textContainer2, 0.0f, _textPanelScaleDuration))
        .Append(SetStateHelper(false))
        .OnComplete([this] { ResetContainers(); });
    _activeContainer = 0;
    return s;
}

}  // namespace kestro
