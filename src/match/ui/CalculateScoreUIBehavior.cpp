/*
 * Keeps no score of its own: the cell asks the gameplay handler for its committed score and
 * recalculates the preview from the dice. A tap that passes the guards in CalculateScore raises
 * the selection event, which comes back through ScoreCalculationChanged, so the old choice falls
 * back to idle while the new one is highlighted. OnEnable and UpdateScores finish with
 * CheckPlayed, so a committed score wins over a preview painted just before. An opponent's cell
 * changes its plain score text and leaves the containers alone.
 */
#include "match/ui/CalculateScoreUIBehavior.h"

#include <string>

#include "dice/DiceBehavior.h"
#include "dice/DiceRollConfigurationBase.h"
#include "dice/DiceRollSystem.h"
#include "dice/ScoreCalculationBase.h"
#include "dice/ScoreCard.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"

namespace kestro {

engine::Button* CalculateScoreUIBehavior::Button() {
    if (!_button) _button = ThisButton();
    return _button;
}

void CalculateScoreUIBehavior::SetActive(engine::Node* node, bool on) {
    if (node) node->SetActive(on);
}
void CalculateScoreUIBehavior::SetActive(engine::Text* text, bool on) {
    if (text) text->GetNode().SetActive(on);
}
void CalculateScoreUIBehavior::SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// Player 1 is the opponent in every mode but local multiplayer, where index 1 gets the same looks
// and taps as index 0.
bool CalculateScoreUIBehavior::IsOpponentCell() const {
    return PlayerIndex == 1 && (_gameplayHandler->gameMode() != _gameModeLocalMultiplayer);
}

bool CalculateScoreUIBehavior::IsCurrentPlayer() const {
    return _currentPlayerIndex->Value() == PlayerIndex;
}

// A null die counts as blank too, so CalculateScore and UpdateScores treat an incomplete set as
// not rolled.
bool CalculateScoreUIBehavior::AnyDieBlank() const {
    for (const DiceBehavior* die : _diceRollSystem->Dices)
        if (!die || die->DiceValue == 0) return true;
    return false;
}

// Negative means the category is still open. 0 is a committed score, so callers compare with < 0
// or >= 0.
int CalculateScoreUIBehavior::Slot() const {
    return _gameplayHandler->GetScoreForPlayer(PlayerIndex, _scoreCalculationBase->DiceCombination);
}

// Without a mode this is 0, and the range checks then skip the handler query for an index of 0 or
// more.
int CalculateScoreUIBehavior::PlayerCount() const {
    GameModeBase* mode = _gameplayHandler->gameMode();
    return mode ? int(mode->PlayerScores.size()) : 0;
}

int CalculateScoreUIBehavior::ShowScore() const {
    return _showScoreVariable->Value();
}

void CalculateScoreUIBehavior::OnEnable() {
    ButtonElement::OnEnable();
    // Clearing first keeps a repeated enable from doubling the handlers.
    subs_.Clear();
    if (_onScoreCalculationChanged)
        subs_ += _onScoreCalculationChanged->Subscribe(
            [this](ScoreCalculationBase* const& rule) { ScoreCalculationChanged(rule); });
    if (_onDiceRollCompleted) subs_ += _onDiceRollCompleted->Subscribe([this] { OnDiceRollCompleted(); });
    if (_onGameSetupComplete) subs_ += _onGameSetupComplete->Subscribe([this] { GameSetupComplete(); });
    if (_onCurrentPlayerChanged)
        subs_ += _onCurrentPlayerChanged->Subscribe([this](const int& p) { PlayerChanged(p); });
    if (_onTotalScoreChanged) subs_ += _onTotalScoreChanged->Subscribe([this] { CheckUpdate(); });
    if (_onUpdateBoardScores) subs_ += _onUpdateBoardScores->Subscribe([this] { UpdateScores(); });

    // A board switched on after its match was set up (a mode shows its layout then) catches up with
    // the set-up it missed, so no cell keeps the look of an earlier match.
    if (PlayerIndex >= 0 && PlayerIndex < PlayerCount()) {
        // ResetView brings back the idle look but may also write a preview, so an open cell's text
        // is cleared again below. CheckPlayed comes last to put a committed score back.
        ResetView();
        if (engine::Button* b = Button()) b->interactable = IsCurrentPlayer();
        if (Slot() < 0) SetText(_normalScoreValue, "");
        CheckPlayed();
    }
}

void CalculateScoreUIBehavior::OnDisable() {
    subs_.Clear();
    ButtonElement::OnDisable();
}

// A null `selected` means no choice and gives the idle look. With _showScoreVariable at 1 and a
// rule worth 12, an open cell of the local player shows 12 in the select text if `selected` is its
// own rule, otherwise in the normal text.
void CalculateScoreUIBehavior::UpdateScoreText(ScoreCalculationBase* selected) {
    int score = _scoreCalculationBase->CalculateScore();
    // The handler's check overrides the rule, so the fixed score is shown whatever the rule
    // calculated.
    if (_gameplayHandler->MultiKestroCheck(PlayerIndex)) score = ScoreCard::kFiveOfAKindScore;
    const std::string text = std::to_string(score);
    const bool opponent = IsOpponentCell();
    if (ShowScore() != 0 && !opponent) {
        if (Slot() >= 0) return;
        if (selected != _scoreCalculationBase) {
            SetActive(_playedContainer, false);
            SetActive(_defaultContainer, true);
            SetActive(_selectContainer, false);
            SetActive(_normalScoreValue, true);
            SetText(_normalScoreValue, text);
        } else {
            SetActive(_playedContainer, false);
            SetActive(_selectContainer, true);
            SetActive(_normalScoreValue, false);
            SetText(_selectScoreValue, text);
        }
    } else if (opponent) {
        // Null or another rule leaves the opponent's text as it was.
        if (selected == _scoreCalculationBase) SetText(_normalScoreValue, text);
    } else {
        SetActive(_playedContainer, false);
        SetActive(_selectContainer, false);
        SetActive(_normalScoreValue, true);
        SetText(_normalScoreValue, text);
    }
}

void CalculateScoreUIBehavior::CheckPlayed() {
    const int slot = Slot();
    if (slot < 0) return;
    const std::string text = std::to_string(slot);
    if (IsOpponentCell()) {
        SetText(_normalScoreValue, text);
        return;
    }
    SetActive(_defaultContainer, false);
    SetActive(_selectContainer, false);
    SetActive(_normalScoreValue, false);
    SetActive(_playedContainer, true);
    SetText(_playedScoreValue, text);
}

// The text is emptied first and refilled only when previews apply: a cell of the current player,
// _showScoreVariable at exactly 1 and no tutorial.
void CalculateScoreUIBehavior::Reset() {
    if (PlayerIndex >= PlayerCount()) return;
    SetText(_normalScoreValue, "");
    if (IsOpponentCell()) return;
    const bool tutorial = _isTutorialActive->Value();
    if (IsCurrentPlayer() && ShowScore() == 1 && !tutorial) UpdateScoreText(nullptr);
}

void CalculateScoreUIBehavior::ResetView() {
    SetText(_normalScoreValue, "");
    UpdateScoreText(nullptr);
}

// Each failed guard drops the tap without feedback. The choice is not stored here: the look
// changes when the event comes back.
void CalculateScoreUIBehavior::CalculateScore() {
    if (!IsCurrentPlayer()) return;
    if (AnyDieBlank()) return;
    if (_inputBlocked->Value() != 0) return;
    if (IsOpponentCell()) return;
    if (Slot() >= 0) return;
    DiceRollConfigurationBase* config = _diceRollSystem->DiceRollConfiguration();
    if (config && !config->CheckCalculation(*_scoreCalculationBase)) return;
    // Tapping the chosen category again raises no second event, haptic or sound.
    if (_gameplayHandler->currentScoreCalculationBase == _scoreCalculationBase) return;
    if (_onSelectHaptic) _onSelectHaptic->Play();
    _onScoreCalculationChanged->Invoke(_scoreCalculationBase);
    _boardSelectSFX->Play();
}

// When the choice moves from one open category to another, the old cell gets a foreign rule and
// resets, while the new one gets its own rule and takes the selected look.
void CalculateScoreUIBehavior::ScoreCalculationChanged(ScoreCalculationBase* selected) {
    if (!IsCurrentPlayer()) return;
    CheckUpdate();
    if (selected != _scoreCalculationBase && Slot() < 0) {
        Reset();
        return;
    }
    UpdateScoreText(selected);
}

void CalculateScoreUIBehavior::OnDiceRollCompleted() {
    if (IsCurrentPlayer() && Slot() < 0) Reset();
}

// The button stays off until a player change or a new enable finds this cell's player on turn.
void CalculateScoreUIBehavior::GameSetupComplete() {
    if (engine::Button* b = Button()) b->interactable = false;
    ResetView();
}

void CalculateScoreUIBehavior::PlayerChanged(int player) {
    if (engine::Button* b = Button()) b->interactable = player == PlayerIndex;
    // The range check must come first, as it keeps Slot from asking for a player the mode does not
    // have.
    if (PlayerIndex < PlayerCount() && Slot() < 0) SetText(_normalScoreValue, "");
}

void CalculateScoreUIBehavior::CheckUpdate() {
    if (IsCurrentPlayer()) CheckPlayed();
}

void CalculateScoreUIBehavior::UpdateScores() {
    if (IsCurrentPlayer() && !AnyDieBlank()) UpdateScoreText(nullptr);
    // Runs for both players' cells, so committed scores refresh even when it is not their turn.
    CheckPlayed();
}

}  // namespace kestro
