/*
 * Plays helper requests one after another from a queue of tween sequences. ShowHelper builds a
 * sequence, and Enqueue lets it run or pauses it behind the ones ahead; each completion removes
 * finished sequences and plays the new front. HideHelper and OnDisable empty the queue first.
 */
#include "tutorial/UI_TutorialHelper.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "tutorial/TutorialTextPanel.h"
#include "tutorial/WorldPlacement.h"

namespace kestro {

void UI_TutorialHelper::OnEnable() {
    subs_ += _onShowHelper->Subscribe([this](const ShowTutorialHelperData& data) { ShowHelper(data); });
    subs_ += _onHideHelper->Subscribe([this] { HideHelper(); });
}

void UI_TutorialHelper::OnDisable() {
    subs_.Clear();
    KillAll();
}

size_t UI_TutorialHelper::Pending() const {
    return size_t(std::count_if(queue_.begin(), queue_.end(), [](auto& s) { return s->IsActive(); }));
}

void UI_TutorialHelper::KillAll() {
    for (auto& s : queue_) s->Kill();
    queue_.clear();
    if (_sequence) _sequence->Kill();
    _sequence.reset();
}

void UI_TutorialHelper::ShowHelper(const ShowTutorialHelperData& data) {
    engine::Scene* scene = GetScene();
    if (!scene) return;
    TutorialTextPanel& panel = *_tutorialTextPanel;
    auto s = scene->Tweens().CreateSequence();
    s->SetTarget(&panel).SetLink(GetNode());
    engine::NodeRef helper(_helper.get());
    const ShowTutorialHelperData at = data;
    // Placement happens in a callback, when the sequence's turn comes, so a waiting request
    // doesn't move the helper during the one still playing. The NodeRef is checked because the
    // node may be gone by then.
    s->AppendCallback([helper, at] {
        if (engine::Node* h = helper.Get()) {
            MoveToWorld(*h, at.position.XY());
            h->rect.positionZ = 0;
            h->rect.SetUniformScale(at.scale);
        }
    });
    s->Append(panel.SetStateHelper(true));
    // Text and helper move together.
    if (data.text) s->Join(panel.SetPanelText(*data.text));
    Enqueue(s, nullptr);
}

void UI_TutorialHelper::Enqueue(const engine::SequencePtr& s, std::function<void()> onDone) {
    // Finished or killed entries are dropped first; a leftover one would make the new sequence
    // pause with nothing left to wake it.
    std::erase_if(queue_, [](auto& q) { return !q->IsActive() || q->IsComplete(); });
    // The previous request still plays: this one waits for its end.
    if (!queue_.empty()) s->Pause();
    s->OnComplete([this, onDone = std::move(onDone)] {
        if (onDone) onDone();
        std::erase_if(queue_, [](auto& q) { return !q->IsActive() || q->IsComplete(); });
        if (!queue_.empty()) queue_.front()->Play();
    });
    queue_.push_back(s);
    _sequence = s;
}

void UI_TutorialHelper::HideHelper() {
    // Empties the queue so that the hide sequence is not paused behind older requests.
    KillAll();
    engine::NodeRef helper(_helper.get());
    const engine::Vec3 home = _helperDefaultPosition;
    // The helper returns to its default position and to scale 1 only on completion, once it has
    // slid out.
    Enqueue(_tutorialTextPanel->HideBothTextPanelsSequence(),
            [helper, home, panel = _tutorialTextPanel.get()] {
                panel->_textContainer1->rect.SetUniformScale(0);
                panel->_textContainer2->rect.SetUniformScale(0);
                if (engine::Node* h = helper.Get()) {
                    h->rect.SetLocalPosition(home);
                    h->rect.SetUniformScale(1);
                }
            });
}

}  // namespace kestro
