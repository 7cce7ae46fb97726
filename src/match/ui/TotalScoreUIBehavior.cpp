/*
 * Keeps the total label and the section counter in step with the match. Both components subscribe
 * when enabled and unsubscribe when disabled, and they read the scores from the gameplay handler
 * on each change instead of receiving them with the event. A finished set-up puts the displays
 * back to zero, while a restored match takes the same path as an ordinary score change.
 */
#include "match/ui/TotalScoreUIBehavior.h"

#include <string>

#include "engine/TweenHelpers.h"
#include "engine/scene/Scene.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"

namespace kestro {

namespace {
// Tells whether a card can be read yet: there must be a hub, a mode on it and a score entry for
// the player. With two entries, players 0 and 1 pass, while -1 and 2 are refused.
bool MatchHasPlayer(const GameplayHandler* hub, int player) {
    const GameModeBase* mode = hub ? hub->gameMode() : nullptr;
    return mode && player >= 0 && size_t(player) < mode->PlayerScores.size();
}
}  // namespace

void TotalScoreUIBehavior::OnEnable() {
    // Emptying the bag first keeps a repeated enable from handling each event twice.
    subs_.Clear();
    if (_onScoreChanged) subs_ += _onScoreChanged->Subscribe([this] { OnScoreChanged(); });
    if (_onGameSetupComplete) subs_ += _onGameSetupComplete->Subscribe([this] { OnGameSetupComplete(); });
    if (_onScoresRestored) subs_ += _onScoresRestored->Subscribe([this] { OnScoreChanged(); });
    // Shown after the set-up (a layout a mode switches on): start from the current card.
    if (MatchHasPlayer(_gameplayHandler, PlayerIndex)) OnScoreChanged();
}

void TotalScoreUIBehavior::OnDisable() {
    subs_.Clear();
}

void TotalScoreUIBehavior::OnGameSetupComplete() {
    _scoreText->SetText("0");
}

void TotalScoreUIBehavior::OnScoreChanged() {
    if (_scoreText && _gameplayHandler)
        _scoreText->SetText(std::to_string(_gameplayHandler->GetTotalScoreForPlayer(PlayerIndex)));
}

// ---------------------------------------------------------------------------------------------------

float UI_SectionScore::FillTarget(int section, int threshold) {
    if (threshold <= 0) return 1.0f;
    // 42 of 63 gives about 0.67 and 70 of 63 about 1.11; without the casts, integer division would
    // turn the first into 0.
    return float(section) / float(threshold);
}

void UI_SectionScore::OnEnable() {
    subs_.Clear();
    if (_onScoreChanged) subs_ += _onScoreChanged->Subscribe([this] { OnScoreChanged(); });
    if (_onGameSetupComplete) subs_ += _onGameSetupComplete->Subscribe([this] { OnGameSetupComplete(); });
    if (_onScoresRestored) subs_ += _onScoresRestored->Subscribe([this] { OnScoreChanged(); });
    // On enable the fill is written directly instead of tweened, so a bar that has just appeared
    // shows its state at once.
    if (MatchHasPlayer(_gameplayHandler, _playerIndex)) {
        const int section = _gameplayHandler->GetSectionScoreForPlayer(_playerIndex, _combinationIndex);
        const int threshold = _gameplayHandler->GetMinimumSectionScoreBonus();
        _scoreText->SetText(std::to_string(section) + "/" + std::to_string(threshold));
        _scoreSectionFill->fillAmount = FillTarget(section, threshold);
    }
}

void UI_SectionScore::OnDisable() {
    subs_.Clear();
    if (fill_ && fill_->IsActive()) fill_->Kill(true);
    fill_.reset();
}

void UI_SectionScore::OnGameSetupComplete() {
    const int threshold = _gameplayHandler->GetMinimumSectionScoreBonus();
    _scoreText->SetText("0/" + std::to_string(threshold));
    // A running tween has to stop before the fill is zeroed, or it would go on writing its own
    // values over the 0.
    if (fill_ && fill_->IsActive()) fill_->Kill(false);
    _scoreSectionFill->fillAmount = 0;
}

void UI_SectionScore::OnScoreChanged() {
    const int section = _gameplayHandler->GetSectionScoreForPlayer(_playerIndex, _combinationIndex);
    const int threshold = _gameplayHandler->GetMinimumSectionScoreBonus();
    _scoreText->SetText(std::to_string(section) + "/" + std::to_string(threshold));
    // Tweens belong to the scene; without one the text is already up to date and only the bar
    // stays as it was.
    if (!GetScene()) return;
    // The previous tween is stopped first, so two quick score changes never leave two tweens
    // driving the same fill.
    if (fill_ && fill_->IsActive()) fill_->Kill(false);
    fill_ = engine::TweenFill(GetScene()->Tweens(), *_scoreSectionFill, FillTarget(section, threshold),
                              _fillDuration);
}

}  // namespace kestro
