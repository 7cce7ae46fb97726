/*
 * Announces the category the opponent has selected and what it scores. A change of the selected
 * rule shows the text node and fills it, and a committed score hides it again after a delay. Both
 * handlers go through Acts first, so they stay silent on other players' turns and in the local
 * two-player mode. The delayed hide runs on the frame loop that Awake fetched.
 */
#include "match/ui/UI_OpponentPlayText.h"

#include <string>

#include "dice/DiceRollSystem.h"
#include "dice/ScoreCalculationBase.h"
#include "dice/ScoreCard.h"
#include "engine/scene/Scene.h"
#include "foundation/FailSoft.h"
#include "foundation/Localization.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"

namespace kestro {

void UI_OpponentPlayText::Awake() {
    loop_ = &GetScene()->Loop();
}

void UI_OpponentPlayText::OnEnable() {
    subs_.Clear();
    if (_onScoreCalculationChanged)
        subs_ += _onScoreCalculationChanged->Subscribe(
            [this](ScoreCalculationBase* const& rule) { OnScoreCalculationChanged(rule); });
    if (_onPlayScore)
        subs_ += _onPlayScore->Subscribe([this](const DiceCombinationData& key) { OnPlayScore(key); });
}

void UI_OpponentPlayText::OnDisable() {
    subs_.Clear();
}

bool UI_OpponentPlayText::Acts() const {
    return _currentPlayer->Value() == _playerIndex &&
           _gameplayHandler->gameMode() != _gameModeLocalMultiplayer;
}

// A face of 0 in the first die rules out five of a kind. With faces 4 4 4 4 4 and a 50 anywhere on
// the player's card the result is 50, whatever the selected rule would calculate; without that 50
// the rule decides.
int UI_OpponentPlayText::AnnouncedScore(const ScoreCalculationBase& selected) const {
    DiceFaces faces = _gameplayHandler->_diceRollSystem->Faces();
    bool same = faces[0] != 0;
    for (int f : faces) same = same && f == faces[0];
    const ScoreCard* card = _gameplayHandler->PlayerScoreCard(_playerIndex);
    bool holds50 = false;
    if (card)
        for (const auto& [key, value] : card->ScoreData)
            holds50 = holds50 || value == ScoreCard::kFiveOfAKindScore;
    if (same && holds50) return ScoreCard::kFiveOfAKindScore;
    return selected.CalculateScore();
}

void UI_OpponentPlayText::OnScoreCalculationChanged(ScoreCalculationBase* selected) {
    if (!selected || !Acts()) return;
    if (KESTRO_FAIL_SOFT(!_localizationSystem, *this)) return;
    _opponentText->GetNode().SetActive(true);
    const std::string name = _gameplayHandler->GetPlayerName(_playerIndex);
    const int score = AnnouncedScore(*selected);
    const std::string categoryName = _localizationSystem->Localize(
        DiceCombinationData::combinationKeys[selected->Category()], TextCase::TitleCase);
    _opponentText->SetText(
        _localizationSystem->Localize("opponent_play", TextCase::AsIs, {name, score, categoryName}));
}

void UI_OpponentPlayText::OnPlayScore(const DiceCombinationData&) {
    if (!Acts()) return;
    // A duration of 0.8 gives a delay of 0.4; with no duration variable the delay is 0.
    const float delay = _playScoreAnimationDuration ? _playScoreAnimationDuration->Value() * 0.5f : 0.f;
    // Held as a reference and looked up again when the delay ends, since the node may be gone by
    // then.
    engine::NodeRef text = &_opponentText->GetNode();
    loop_->CallAfter(
        delay,
        [text] {
            if (engine::Node* n = text.Get()) n->SetActive(false);
        },
        &Life());
}

}  // namespace kestro
