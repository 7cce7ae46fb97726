/*
 * Runs a match as a cycle of commits and hand-overs. Setup resets the shared counters, gets the
 * players and ends in FinishSetup, which gives player 0 the first round. PlayScore writes one
 * slot, advances player and turn, blocks input and schedules HandOver, which lifts the block and
 * either completes the match or starts the next round. The pending timer handle marks the time
 * between the two, and the turn counter, compared with the card's size, decides when the match
 * ends.
 */
#include "match/GameModeBase.h"

#include "dice/DiceRollSystem.h"
#include "dice/ScoreCalculationBase.h"
#include "foundation/GameContext.h"
#include "match/GameplayHandler.h"

namespace kestro {

// The photo itself is not written, only whether there is one.
void to_json(engine::Json& j, const PlayerBase& player) {
    engine::Json slots = engine::Json::array();
    for (const auto& [key, value] : player.playerScoreCard.ScoreData)
        slots.push_back({{"diceCombinationType", key.Type()},
                         {"combinationIndex", key.combinationIndex},
                         {"score", value}});
    j = engine::Json{{"playerName", player.playerName},
                     {"hasPhoto", static_cast<bool>(player.playerPhoto)},
                     {"playerScoreCard", std::move(slots)}};
}

GameModeBase::~GameModeBase() = default;

void GameModeBase::LogMatchError(const std::string& message) const {
    if (!IsRegistered()) return;
    std::string line = "GameMode " + name + ": " + message;
    Context().logging.Kestro().Log([line] { return line; }, LogSeverity::Error);
}

void GameModeBase::SetInt(IntVariable* variable, int value) {
    if (variable) variable->SetValue(value);
}

int GameModeBase::CurrentPlayerIndex() const {
    return _currentPlayerIndex->Value();
}
int GameModeBase::Turn() const {
    return _turnVariable->Value();
}
int GameModeBase::InputBlocked() const {
    return _inputBlocked->Value();
}
// The block is a counter, so each raise needs a matching lowering; PlayScore adds 1 and HandOver
// takes it back.
void GameModeBase::RaiseInputBlock(int delta) {
    _inputBlocked->SetValue(_inputBlocked->Value() + delta);
}

const ScoreCard* GameModeBase::PlayerScoreCard(int playerIndex) const {
    if (playerIndex < 0 || size_t(playerIndex) >= PlayerScores.size()) return nullptr;
    return &PlayerScores[size_t(playerIndex)].playerScoreCard;
}
ScoreCard* GameModeBase::MutablePlayerScoreCard(int playerIndex) {
    // Reuses the const lookup and its bounds check. The cast is valid because this method is not
    // const, so the card is not either.
    return const_cast<ScoreCard*>(std::as_const(*this).PlayerScoreCard(playerIndex));
}

// ---------------------------------------------------------------------------------------------------
// Set-up

void GameModeBase::Setup() {
    // Raised before anything else so that player callbacks of earlier set-ups become stale: one
    // started as 1 finds 2 here and returns without finishing.
    ++setupGeneration_;
    try {
        isInitialized = false;
        // A hand-over still pending from an abandoned match must not reach the new one.
        if (handOver_ && IsRegistered()) Context().loop.Cancel(handOver_);
        handOver_ = {};
        // Must run before Rematch clears the rematch flag, because GameModeBot's override reads
        // it.
        SetPlayerLuckiness();

        if (_gameplayContentParent->objectReference && _gameplayContentTemplate) {
            GamemodeGameplayContent* active = _activeGameplayContent->objectReference;
            if (!active) {
                InstantiateGameplayUI();
            } else if (active->gamemode != _gameplayContentTemplate->gamemode) {
                _gameplayContentParent->objectReference->Destroy(*active);
                InstantiateGameplayUI();
            }
        }

        // A cancelled hand-over can no longer lower the block it raised, so the counter is set
        // back to 0 rather than adjusted.
        SetInt(_inputBlocked, 0);
        SetInt(_turnVariable, 0);
        SetInt(_currentPlayerIndex, 0);
        ToggleRollButton(false);
        TogglePlayButton(false);
        _diceRollSystem->Reset();

        // A rematch keeps the existing players, so SetupPlayers is skipped and set-up finishes at
        // once.
        if (rematch) {
            Rematch();
            FinishSetup();
            return;
        }
        uint64_t generation = setupGeneration_;
        SetupPlayers([this, generation] {
            if (generation != setupGeneration_) return;  // a newer set-up has taken over
            FinishSetup();
        });
    } catch (const std::exception& e) {
        FailSetup(e);
    }
}

// Has its own try block because the players may arrive after Setup has returned, when its handler
// no longer applies. The flag is set last, so an exception on the way leaves it false.
void GameModeBase::FinishSetup() {
    try {
        HandRound(0);
        _onGameSetupComplete->Invoke();
        _onCurrentPlayerChanged->Invoke(0);
        isInitialized = true;
    } catch (const std::exception& e) {
        FailSetup(e);
    }
}

// The exception stops here; callers can tell the failure only from isInitialized.
void GameModeBase::FailSetup(const std::exception& e) {
    isInitialized = false;
    if (IsRegistered())
        Context().logging.Kestro().Exception(e, LogSeverity::Error, "GameMode " + name + " set-up");
}

void GameModeBase::SetPlayerLuckiness() {
    _playerLuckiness->SetValue(0.0f);
}

// The local player must be in the list before done runs: GameModeBot appends its opponent from
// that callback, and index 1 depends on the order.
void GameModeBase::SetupPlayers(std::function<void()> done) {
    PlayerScores.clear();
    PlayerScores.emplace_back(_playerName->Value(), _playerPhoto->Value());
    done();
}

void GameModeBase::Rematch() {
    // Cleared here so that the next Setup builds new players unless a rematch is requested again.
    rematch = false;
    if (!PlayerScores.empty()) PlayerScores[0].playerScoreCard = ScoreCard();
    if (PlayerScores.size() >= 2) PlayerScores[1].playerScoreCard = ScoreCard();
}

void GameModeBase::InstantiateGameplayUI() {
    if (!_gameplayContentParent || !_gameplayContentParent->objectReference || !_gameplayContentTemplate)
        return;
    _gameplayContentParent->objectReference->Instantiate(*_gameplayContentTemplate);
}

// ---------------------------------------------------------------------------------------------------
// Turns

void GameModeBase::TriggerLevelComplete() {
    _matchCompleted->Invoke();
    if (_onMatchCompletedCommit) _onMatchCompletedCommit->Invoke();
}

void GameModeBase::CheckBonus() {
    CheckSectionBonus(0);
}

// Works on the current player, so it has to run before the turn passes. The bonus slot must exist
// and be empty, which makes the award happen once per card. With the default values a section of
// 62 gets nothing and one of 63 gets 35.
void GameModeBase::CheckSectionBonus(int combinationIndex) {
    ScoreCard* card = MutablePlayerScoreCard(CurrentPlayerIndex());
    if (!card) return;
    int* bonus = card->ScoreData.Find(DiceCombinationData(DiceCombinationType::Bonus, combinationIndex));
    if (!bonus || *bonus != ScoreCard::kEmpty) return;
    if (card->SectionScore(combinationIndex) < _minimumSectionScore) return;
    *bonus = _sectionScoreBonus;
    _onBonusReceived->Invoke(combinationIndex);
}

void GameModeBase::ResetPlayer(int /*playerIndex*/) {
    ToggleRollButton(false);
    TogglePlayButton(false);
}

void GameModeBase::HandRound(int playerIndex) {
    ToggleRollButton(true);
    TogglePlayButton(false);
    _onCurrentPlayerChanged->Invoke(playerIndex);
}

void GameModeBase::TogglePlayButton(bool value) {
    _playAllowed->SetValue(value);
}
void GameModeBase::ToggleRollButton(bool value) {
    _rollAllowed->SetValue(value);
}

int GameModeBase::CalculateTotalScore(const ScoreCard& scoreCard) const {
    int64_t total = 0;  // 64 bits: cells from a store or a tool must not wrap the sum
    // Empty slots are skipped because their marker value is not a score.
    for (const auto& [key, value] : scoreCard.ScoreData)
        if (value != ScoreCard::kEmpty) total += value;
    return int(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

// Bonus slots fill themselves and take no turn, so they are not counted. Turn rises once per full
// round: a card with 13 other slots is complete at turn 13, after every player has had 13 commits.
bool GameModeBase::IsMatchCompleted() const {
    const ScoreCard* card = PlayerScoreCard(CurrentPlayerIndex());
    if (!card) return false;
    int playable = 0;
    for (const auto& [key, value] : card->ScoreData)
        if (key.diceCombinationType != DiceCombinationType::Bonus) ++playable;
    return Turn() == playable;
}

void GameModeBase::CheckLevelComplete() {
    if (IsMatchCompleted()) TriggerLevelComplete();
}

// The checks come first, so a refused commit changes neither card nor turn. The score, bonus and
// events follow while the current player is still p, and only then does the turn pass.
void GameModeBase::PlayScore(ScoreCalculationBase& rule) {
    if (handOver_) {
        // The input block keeps taps out during the hand-over; a second commit would skip a player.
        LogMatchError("a score was committed while the previous commit was still handing over; ignored");
        return;
    }
    const int p = CurrentPlayerIndex();
    ScoreCard* card = MutablePlayerScoreCard(p);
    int* slot = card ? card->ScoreData.Find(rule.DiceCombination) : nullptr;
    if (!slot || *slot != ScoreCard::kEmpty) {
        // Writing it would add a slot (and change when the match ends) or overwrite a score.
        LogMatchError("player " + std::to_string(p) + " cannot score " + rule.DiceCombination.ToString() +
                      (slot ? ": the slot is already filled" : ": the card has no such slot"));
        return;
    }

    int score = rule.CalculateScore();
    // Runs before the slot is written, so the card still shows the state before this commit.
    if (_gameplayHandler->MultiKestroCheck(p)) {
        score = ScoreCard::kFiveOfAKindScore;
        if (p == 0 && _gameplayHandler->SecondKestroCheck(p) && _onMultiKestro) _onMultiKestro->Invoke();
    }
    *slot = score;
    CheckBonus();
    _onPlayScore->Invoke(rule.DiceCombination);
    _onScoreChanged->Invoke();
    _diceRollSystem->DiceLockReset();
    ResetPlayer(p);
    if (p == 0 && _movarinMilestonesHandler) _movarinMilestonesHandler(rule);

    const int players = int(PlayerScores.size());
    // With two players 0 leads to 1 in the same turn, and 1 leads back to 0 and starts a new one.
    // A single player wraps every time, so each commit is a turn.
    const int next = players > 0 ? (p + 1) % players : 0;
    SetInt(_currentPlayerIndex, next);
    if (next == 0) SetInt(_turnVariable, Turn() + 1);
    // Raised before listeners hear of the passed turn, so they already find input blocked.
    RaiseInputBlock(1);
    _onTurnPassed->Invoke();

    const double delay = _playScoreAnimationDuration ? double(_playScoreAnimationDuration->Value()) : 0.0;
    // Without registration the context's loop is not used, and the hand-over happens inside this
    // call with no delay.
    if (!IsRegistered()) {
        HandOver();
        return;
    }
    handOver_ = Context().loop.CallAfter(
        delay, [this] { HandOver(); }, &Life());
}

void GameModeBase::HandOver() {
    // Cleared first, since the round handed out below may lead to a new commit, which PlayScore
    // refuses while the handle is set.
    handOver_ = {};
    _diceRollSystem->DiceReset();
    RaiseInputBlock(-1);
    if (IsMatchCompleted())
        TriggerLevelComplete();
    else
        HandRound(CurrentPlayerIndex());
}

// A missing player, a missing slot and an unfilled slot all return kEmpty, so callers cannot tell
// them apart.
int GameModeBase::GetPlayerScore(int playerIndex, const DiceCombinationData& diceCombination) const {
    const ScoreCard* card = PlayerScoreCard(playerIndex);
    const int* value = card ? card->ScoreData.Find(diceCombination) : nullptr;
    return value ? *value : ScoreCard::kEmpty;
}

// A missing player counts as 0, which is also the total of an empty card.
int GameModeBase::GetTotalPlayerScore(int playerIndex) const {
    const ScoreCard* card = PlayerScoreCard(playerIndex);
    return card ? CalculateTotalScore(*card) : 0;
}

int GameModeBase::GetSectionPlayerScore(int playerIndex, int combinationIndex) const {
    const ScoreCard* card = PlayerScoreCard(playerIndex);
    return card ? card->SectionScore(combinationIndex) : 0;
}

}  // namespace kestro
