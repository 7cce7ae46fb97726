/*
 * Shows the pointing hands that lead the player through a tutorial turn. A progress change picks a
 * hint from the current step and the dice, and after a configured delay that hint becomes one hand
 * node per target, recorded in _hands with the node it points at. Progress made, a score played or
 * the tutorial's end fades the hands out. Two subscription bags split the lifetimes: always_ is
 * filled by Bind() and lasts until OnDestroy(), while run_ is refilled by Initialize() and emptied
 * when the tutorial ends.
 */
#include "tutorial/TutorialHandAnimation.h"

#include <cmath>

#include "dice/DiceBehavior.h"
#include "dice/DiceRollSystem.h"
#include "engine/TweenHelpers.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Selectable.h"
#include "match/ui/DiceController.h"
#include "match/ui/UI_ResultsButtonsHolder.h"
#include "tutorial/TutorialAnimationsController.h"
#include "tutorial/TutorialConfiguration.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/TutorialsController.h"

namespace kestro {

HintType ChooseHint(const TutorialStepBase* step, int firstDieFace, int rollsMade, int diceStillToHold,
                    bool playInteractable) {
    auto* dice = dynamic_cast<const TutorialStepDice*>(step);
    if (!dice) return HintType::Empty;
    // The tests run in the order of a turn. With two scripted rolls: face 0 gives the first-roll
    // button; after roll 1, two free dice give the dice hint and none gives the roll button; after
    // roll 2 the row is hinted until the play button can be pressed.
    if (firstDieFace == 0) return HintType::FirstRollButton;
    if (rollsMade >= int(dice->diceRolls.size()))
        return playInteractable ? HintType::PlayButtonHint : HintType::PlayScoreHint;
    return diceStillToHold > 0 ? HintType::DiceLockHint : HintType::RollButtonHint;
}

void TutorialHandAnimation::Bind() {
    always_ += _tutorialAnimationsController->onTutorialInitialize.Add([this] { Initialize(); });
    always_ += _tutorialsController->onTutorialProgressMade.Add([this] { KillAnimation(); });
    always_ += _onShowHandAnimation->Subscribe(
        [this](engine::Node* const& target, const engine::Vec2& offset, const bool& inverted) {
            // Hands asked for through this event skip the delay and leave _activeHint alone, but
            // they join _hands, so the next KillAnimation() removes them too.
            if (target) PlayHint({target}, offset, inverted ? engine::Vec2{0, -1} : engine::Vec2{0, 1}, 1);
        });
}

void TutorialHandAnimation::OnDestroy() {
    always_.Clear();
    run_.Clear();
    if (engine::Scene* scene = GetScene()) scene->Loop().Cancel(wait_);
}

void TutorialHandAnimation::Initialize() {
    // Emptying the bag first keeps a second Initialize() from subscribing each handler twice.
    run_.Clear();
    run_ += _tutorialSystem->onTutorialEnd.Add([this] { OnTutorialEnd(); });
    run_ +=
        _tutorialAnimationsController->onTutorialProgressChanged.Add([this] { OnTutorialProgressChanged(); });
    run_ += _onPlayScore->Subscribe([this](const DiceCombinationData&) { KillAnimation(); });
    _activeHint = HintType::Empty;
}

void TutorialHandAnimation::OnTutorialEnd() {
    run_.Clear();
    KillAnimation();
}

bool TutorialHandAnimation::PlayInteractable() const {
    auto* button = _playButtonReference->GetComponent<engine::Button>();
    return _playButtonReference->ActiveInHierarchy() && button && button->interactable;
}

// Turns the indices of the dice still to hold into their holder nodes in column 0. A die without a
// holder is left out, so the list can be shorter than the count GetHintType() works with.
std::vector<engine::Node*> TutorialHandAnimation::DiceToHold() const {
    std::vector<engine::Node*> nodes;
    for (int index : _tutorialAnimationsController->DiceStillToHold())
        if (engine::Node* holder = _diceHolderReference->HolderOf(0, _diceRollSystem->Dices[size_t(index)]))
            nodes.push_back(holder);
    return nodes;
}

// Null outside a dice step or while no results holder is set; PlayHint() then draws no hand for
// the row.
engine::Node* TutorialHandAnimation::TargetRow() const {
    const TutorialStepDice* step = _tutorialSystem->CurrentDiceStep();
    UI_ResultsButtonsHolder* holder = _resultsButtonsReference->objectReference;
    return step && holder ? holder->Find(0, DiceCombinationData(step->diceCombinationType, 0)) : nullptr;
}

HintType TutorialHandAnimation::GetHintType() const {
    // Having no dice counts as face 0, so a dice step then asks for the first roll.
    const int firstFace = _diceRollSystem->Dices.empty() ? 0 : _diceRollSystem->Dices[0]->DiceValue;
    return ChooseHint(_tutorialSystem->CurrentStep(), firstFace, _diceRollSystem->CurrentRoll(),
                      int(_tutorialAnimationsController->DiceStillToHold().size()), PlayInteractable());
}

void TutorialHandAnimation::OnTutorialProgressChanged() {
    engine::FrameLoop& loop = GetScene()->Loop();
    loop.Cancel(wait_);
    wait_ = {};
    const HintType t = GetHintType();
    // An unchanged hint keeps its hands, except the roll button's, which is removed and shown
    // again after a new delay on each progress change.
    if (t != _activeHint || _activeHint == HintType::RollButtonHint) {
        KillAnimation();
        // The dice hint is recorded only once its hands are drawn. Until then a further hold still
        // counts as a change of hint and starts the delay again, instead of reaching the branch
        // below, which can only remove hands.
        if (t != HintType::DiceLockHint) _activeHint = t;
        wait_ = loop.CallAfter(
            _tutorialConfiguration->Value().handAppearDelay,
            [this] {
                wait_ = {};
                // The hint is worked out afresh when the delay ends, so it matches the dice at
                // that time and not those that started the wait.
                PlayHint(GetHintType());
            },
            &Life());
        return;
    }
    if (t == HintType::DiceLockHint) {
        // A die just held loses its hand; the others keep theirs.
        const std::vector<engine::Node*> still = DiceToHold();
        // A fading hand leaves the map at once, so a later KillAnimation() does not fade it a
        // second time; erase() hands back the next valid iterator.
        for (auto it = _hands.begin(); it != _hands.end();) {
            if (std::find(still.begin(), still.end(), it->second) == still.end()) {
                FadeOutAndDestroy(*it->first);
                it = _hands.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void TutorialHandAnimation::PlayHint(HintType hint) {
    // Hands are only added here; whoever changes the hint calls KillAnimation() first, or the old
    // ones stay beside the new.
    _activeHint = hint;
    const engine::Vec2 down{0, -1}, up{0, 1};
    switch (hint) {
        case HintType::Empty:
            break;
        case HintType::FirstRollButton:
            PlayHint({&*_firstRollButtonReference}, {0, 75}, down, 1);
            break;
        case HintType::RollButtonHint:
            PlayHint({&*_rollButtonReference}, {0, 75}, down, 1);
            break;
        case HintType::PlayButtonHint:
            PlayHint({&*_playButtonReference}, {0, 75}, down, 1);
            break;
        case HintType::DiceLockHint:
            PlayHint(DiceToHold(), {0, 0}, up, 1);
            break;
        case HintType::PlayScoreHint:
            if (engine::Node* row = TargetRow()) PlayHint({row}, {0, 0}, up, 1);
            break;
    }
}

void TutorialHandAnimation::PlayHint(const std::vector<engine::Node*>& targets, engine::Vec2 offset,
                                     engine::Vec2 direction, float scale) {
    engine::Scene* scene = GetScene();
    if (!scene) return;
    engine::TweenManager& tweens = scene->Tweens();
    engine::Node& parent = *_handsParent;
    const engine::Rect parentWorld = parent.rect.WorldRect();
    // World units per unit of the parent. If the parent is 1000 wide locally and 500 in the world,
    // unit is 0.5, and a target 50 world units from the centre lands at 100.
    const float unit =
        parent.rect.LocalRect().width > 0 ? parentWorld.width / parent.rect.LocalRect().width : 1;
    auto same = [](engine::Vec2 a, engine::Vec2 b) { return (a - b).Length() * (a - b).Length() < 1e-10f; };
    for (engine::Node* target : targets) {
        if (!target) continue;
        engine::Node& hand = parent.AddChild("TutorialHand");
        hand.rect.sizeDelta = {90, 110};
        auto& image = hand.AddComponent<engine::Image>();
        image.sprite = handSprite;
        // Neither the image nor its group may catch taps, since the hand lies over the very button
        // or die the player has to press.
        image.raycastTarget = false;
        auto& group = hand.AddComponent<engine::CanvasGroup>();
        group.alpha = 0;
        group.blocksRaycasts = false;
        engine::TweenAlpha(tweens, group, 1.0f, _handFadeInDuration);
        _hands[&hand] = target;
        // At the target, in the parent's units (the canvas is centred on the parent's centre).
        const engine::Vec2 at = (target->rect.WorldCenter() - parentWorld.Center()) * (1.0f / unit);
        hand.rect.anchoredPosition = at + offset;
        hand.rect.rotation = same(direction, {0, 1})    ? 0
                             : same(direction, {0, -1}) ? 180
                             : same(direction, {1, 0})  ? -90
                                                        : 90;
        hand.rect.SetUniformScale(scale);
        // The swing goes backwards from the pointing direction. With the target at (0, 0), offset
        // (0, 75), direction (0, -1), distance 30 and scale 1, the hand moves between y 75 and y
        // 105.
        const engine::Vec2 swing = hand.rect.anchoredPosition - direction * (_moveDistance * scale);
        engine::TweenAnchorPos(tweens, hand, swing, _moveDuration)
            ->SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void TutorialHandAnimation::FadeOutAndDestroy(engine::Node& hand) {
    engine::Scene* scene = GetScene();
    auto* group = hand.GetComponent<engine::CanvasGroup>();
    if (!scene || !group) return;
    // The hand may be destroyed by something else before the fade ends, so the callback looks it
    // up through the reference instead of keeping a plain pointer.
    engine::NodeRef ref(&hand);
    engine::TweenAlpha(scene->Tweens(), *group, 0.0f, _fadeDuration)->OnComplete([ref, scene] {
        if (engine::Node* n = ref.Get()) scene->Destroy(*n);
    });
}

// Also cancels a hint still waiting for its delay. _activeHint is kept, so
// OnTutorialProgressChanged() can still compare against the last hint.
void TutorialHandAnimation::KillAnimation() {
    if (engine::Scene* scene = GetScene()) scene->Loop().Cancel(wait_);
    wait_ = {};
    for (auto& [hand, target] : _hands) FadeOutAndDestroy(*hand);
    _hands.clear();
}

}  // namespace kestro
