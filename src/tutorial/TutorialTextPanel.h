#pragma once
// The tutorials' text panel: two text containers that swap with a scale animation when the text
// changes, and the helper character that slides in from the left edge and out to it. Each operation
// returns a new sequence (target: the panel) for the caller to append, join or wait on:
//
//   auto s = panel.SetStateHelper(true);
//   s->Append(panel.SetPanelText(localization.Localize("tutorial_text_first_roll")));
//   panel._sequence = s;
#include <string>
#include <vector>

#include "engine/Tween.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Node.h"
#include "foundation/Reference.h"

namespace kestro {

class TutorialTextPanel : public engine::Component {
  public:
    // A hidden container has scale 0; every text element of a container shows the same text.
    Required<engine::Node> _textContainer1{"_textContainer1"};
    Required<engine::Node> _textContainer2{"_textContainer2"};
    std::vector<engine::Text*> _textsContainer1, _textsContainer2;
    Required<engine::Node> _diceHelper{"_diceHelper"};
    float _diceHelperMoveDuration = 0.3f;
    float _textPanelScaleDuration = 0.2f;
    // The panel's running sequence, kept by the users.
    engine::SequencePtr _sequence;
    // 0: no container shown; 1 or 2: that one.
    int _activeContainer = 0;

    // The next container takes `text` at once and scales in while the other scales out.
    engine::SequencePtr SetPanelText(const std::string& text);
    engine::SequencePtr HideTextPanel();
    // The helper slides to 0 (shown) or just past the left edge (hidden).
    engine::SequencePtr SetStateHelper(bool visible);
    // Both kill the running sequence; they end with both containers at scale 0.
    engine::SequencePtr HideHelper();
    engine::SequencePtr HideBothTextPanelsSequence();

    void KillSequence();
    void OnDestroy() override { KillSequence(); }
    bool WantsUpdate() const override { return false; }

  protected:
    engine::TweenManager& Tweens() const;
    engine::SequencePtr NewSequence();
    engine::Node& Container(int index) const { return index == 2 ? *_textContainer2 : *_textContainer1; }
    std::vector<engine::Text*>& Texts(int index) { return index == 2 ? _textsContainer2 : _textsContainer1; }
    void ResetContainers();
};

}  // namespace kestro
