/*
 * Celebrates a section bonus for one player and one column: the six tiles pulse in turn while the
 * line fills, then the bonus label grows, turns, rises and fades. The bonus event is filtered and
 * delayed first, then BonusAnimation resets everything and starts three sequences side by side.
 * They are not chained to each other; they stay in time because the tile builder returns its total
 * length and the other two start from that number. Durations are passed around unscaled and go
 * through Scaled where a step is added.
 */
#include "match/ui/UI_BonusAnimation.h"

#include <utility>
#include <vector>

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "foundation/FailSoft.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"

namespace kestro {

// Stores the resting place before any animation moves the label; each reset returns the label
// here.
void UI_BonusAnimation::Awake() {
    _startPos = _bonusTextAnimation ? _bonusTextAnimation->rect.anchoredPosition : engine::Vec2{0, 0};
}

void UI_BonusAnimation::OnEnable() {
    bonusSub_ = _onBonusReceived->Subscribe([this](int column) { OnBonusReceived(column); });
    startSub_ = _onStartGame->Subscribe([this] { ResetAnimation(); });
    ResetAnimation();
}

void UI_BonusAnimation::OnDisable() {
    bonusSub_.Reset();
    startSub_.Reset();
}

// The scene may already be gone at this point, so the timer is cancelled only if there is one.
void UI_BonusAnimation::OnDestroy() {
    Kill();
    if (engine::Scene* scene = GetScene()) scene->Loop().Cancel(pending_);
}

// The event carries only the column. The player is read from _currentPlayer, so that variable must
// still name the one who earned the bonus when the event is raised.
void UI_BonusAnimation::OnBonusReceived(int column) {
    const int player = _currentPlayer->Value();
    if (player != _playerIndex || column != _combinationIndex) return;
    // Outside the local two-player mode the opponent's bonus is not celebrated on its tiles.
    if (player == 1 && _gameplayHandler->gameMode() != _localGamemode.get()) return;
    engine::Scene* scene = GetScene();
    if (KESTRO_FAIL_SOFT(!scene, *this)) return;
    // A second bonus event during the wait replaces the first, so the celebration plays once and
    // the delay counts from the later event.
    scene->Loop().Cancel(pending_);
    pending_ = scene->Loop().CallAfter(
        _playAnimationDuration->Value(), [this] { BonusAnimation(); }, &Life());
}

void UI_BonusAnimation::Kill() {
    // The loop goes over the addresses of the members so that reset() empties the members
    // themselves, which makes a repeated Kill harmless.
    for (engine::SequencePtr* s : {&_tilesSequence, &_lineSequence, &_textSequence}) {
        if (*s) (*s)->Kill(false);
        s->reset();
    }
}

// Sequences are stopped before the label is written, or a running tween would overwrite the reset
// values. Scale 0 is what hides the label, so its alpha can return to 1 here, ready for the next
// fade.
void UI_BonusAnimation::ResetAnimation() {
    Kill();
    auto& label = _bonusTextAnimation->rect;
    label.SetUniformScale(0);
    label.rotation = 0;
    label.anchoredPosition = _startPos;
    label.positionZ = 0;
    if (_bonusText) _bonusText->sprite = _greyOutSpriteText;
    _bonusTextAnimationCanvasGroup->alpha = 1;
}

void UI_BonusAnimation::BonusAnimation() {
    ResetAnimation();
    if (_bonusSectionSFX) _bonusSectionSFX->Play();
    // The tiles go first because their length sets the timing of the other two. Without a scene
    // the length is 0.
    float tiles = InitializeTilesAnimation();
    InitializeLineAnimation(tiles);
    InitializeTextAnimation(tiles);
}

float UI_BonusAnimation::InitializeTilesAnimation() {
    engine::Scene* scene = GetScene();
    if (KESTRO_FAIL_SOFT(!scene, *this)) return 0;
    auto& tweens = scene->Tweens();
    if (engine::Node* parent = GetNode().Parent()) parent->SetAsLastSibling();  // drawn over its neighbours
    _tilesSequence = tweens.CreateSequence();
    _tilesSequence->SetLink(GetNode()).SetEase(_sequenceAnimationCurve);
    UI_ResultsButtonsHolder* cells = _resultsButtonsReference->objectReference;
    // The first six categories are looked up in this component's own column, and each one is
    // appended, so the pulses run one after another.
    for (int category = 0; category < 6; ++category) {
        DiceCombinationData key(static_cast<DiceCombinationType>(category), _combinationIndex);
        engine::Node* tile = cells ? cells->Find(_playerIndex, key) : nullptr;
        if (!tile) {
            // A missing tile keeps its place in the rhythm: the label still starts at the sixth beat.
            _tilesSequence->AppendInterval(Scaled(_firstScaleDuration + _secondScaleDuration));
            continue;
        }
        // The board's cells hold their own texts: the cell is the tile that pulses.
        auto texts = std::make_shared<std::vector<std::pair<engine::NodeRef, engine::Color>>>();
        for (engine::Text* text : tile->GetComponentsInChildren<engine::Text>(true))
            texts->push_back({engine::NodeRef(&text->GetNode()), text->color});
        engine::Color color = _textColor;
        _tilesSequence->AppendCallback([texts, color] {
            for (auto& [node, old] : *texts)
                if (node)
                    if (auto* text = node->GetComponent<engine::Text>()) text->color = color;
        });
        _tilesSequence->Append(engine::TweenScale(tweens, *tile, _scale, Scaled(_firstScaleDuration)));
        _tilesSequence->Append(engine::TweenScale(tweens, *tile, 1.0f, Scaled(_secondScaleDuration)));
        _tilesSequence->AppendCallback([texts] {
            for (auto& [node, old] : *texts)
                if (node)
                    if (auto* text = node->GetComponent<engine::Text>()) text->color = old;
        });
    }
    // With 0.1 and 0.15 seconds per tile this gives 6 * 0.25 = 1.5, missing tiles included. The
    // value is unscaled because the callers apply Scaled themselves; scaling it here would count
    // twice.
    return 6 * (_firstScaleDuration + _secondScaleDuration);
}

// A board without a line for this player and column skips just this part; the tiles and the label
// still play.
void UI_BonusAnimation::InitializeLineAnimation(float duration) {
    engine::Scene* scene = GetScene();
    UI_BonusLinesHolder* holder = _bonusLinesReference->objectReference;
    const BonusLine* line = holder ? holder->Find(_playerIndex, _combinationIndex) : nullptr;
    if (!scene || !line) return;
    auto& tweens = scene->Tweens();
    engine::Image& fill = *line->fillImage;
    fill.fillAmount = 0;
    _lineSequence = tweens.CreateSequence();
    _lineSequence->SetLink(fill.GetNode());
    auto grow = engine::TweenFill(tweens, fill, 1.0f, Scaled(duration));
    // The fill uses the same curve as the tile sequence, over the tiles' length, so it advances
    // along with the pulses.
    grow->SetEase(_sequenceAnimationCurve);
    _lineSequence->Insert(0, grow);
    // The full line holds through the score wait and the label's growth, then fades while the
    // label rises.
    _lineSequence->AppendInterval(Scaled(_scoreWaitTime + _textScaleDuration));
    _lineSequence->Append(engine::TweenFade(tweens, fill, 0.0f, Scaled(_textMoveDuration)));
    engine::NodeRef node(&fill.GetNode());
    // Empties the line and restores its alpha; left at 0, the next celebration would fill an
    // invisible image.
    _lineSequence->AppendCallback([node] {
        if (auto* image = node ? node->GetComponent<engine::Image>() : nullptr) {
            image->color.a = 1;
            image->fillAmount = 0;
        }
    });
}

void UI_BonusAnimation::InitializeTextAnimation(float startTime) {
    engine::Scene* scene = GetScene();
    if (KESTRO_FAIL_SOFT(!scene, *this)) return;
    auto& tweens = scene->Tweens();
    engine::Node& label = *_bonusTextAnimation;
    _textSequence = tweens.CreateSequence();
    _textSequence->SetLink(label);
    engine::NodeRef particles(_particles.get());
    // Builds the callback that switches the particles on or off; an empty reference makes it do
    // nothing.
    auto sparkle = [particles](bool on) {
        return [particles, on] {
            if (particles) particles->SetActive(on);
        };
    };
    _textSequence->AppendInterval(Scaled(startTime));
    // The sparkles start with the sixth tile's pulse.
    _textSequence->InsertCallback(Scaled(5 * (_firstScaleDuration + _secondScaleDuration)), sparkle(true));
    _textSequence->AppendInterval(Scaled(_scoreWaitTime));
    _textSequence->AppendCallback(sparkle(false));
    auto grow = engine::TweenScale(tweens, label, 2.0f, Scaled(_textScaleDuration));
    grow->SetEase(_textScaleAnimationCurve);
    _textSequence->Append(grow);
    // The turn follows the growth, and the two joined tweens start together with it, so the label
    // turns, rises and fades at once.
    _textSequence->Append(
        engine::TweenRotation(tweens, label, _textRotationAmount, Scaled(_textRotationDuration)));
    // The target height is worked out now, while the label still rests at _startPos after the
    // reset, so repeated celebrations do not climb higher each time.
    _textSequence->Join(engine::TweenAnchorPosY(
        tweens, label, label.rect.anchoredPosition.y + _textMoveAmount, Scaled(_textMoveDuration)));
    _textSequence->Join(
        engine::TweenAlpha(tweens, *_bonusTextAnimationCanvasGroup, 0.0f, Scaled(_textMoveDuration)));
    engine::Image* badge = _bonusText.get();
    if (KESTRO_FAIL_SOFT(!badge, *this)) return;
    engine::NodeRef badgeNode(&badge->GetNode());
    auto sprite = _normalSpriteText;
    // Appended last, so the badge changes from the grey sprite set by the reset to the normal one
    // only after the label's movement has ended.
    _textSequence->AppendCallback([badgeNode, sprite] {
        engine::Node* node = badgeNode.Get();  // gone with its board: nothing to turn back
        if (auto* image = node ? node->GetComponent<engine::Image>() : nullptr) image->sprite = sprite;
    });
}

}  // namespace kestro
