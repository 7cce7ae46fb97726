/*
 * Keeps the running mode and the selected category, and routes match events to them. OnEnable
 * subscribes; a start request stores the mode and then sets it up, a selection enables the play
 * button, and a commit hands the rule to the mode and clears the selection. A roll clears the
 * selection too. The gameplay-started step may wait, frame by frame, until a restore has finished.
 * Score and name queries go to the mode and fall back to an empty or zero answer without one.
 */
#include "match/GameplayHandler.h"

#include "dice/DiceRollSystem.h"
#include "dice/ScoreCalculationBase.h"
#include "foundation/AttributionCommands.h"
#include "foundation/FailSoft.h"
#include "foundation/GameContext.h"
#include "match/GameModeBase.h"
#include "match/SaveSystem.h"

namespace kestro {

GameplayHandler::~GameplayHandler() = default;

// Logging goes through Context(), which is used only while registered, so an unregistered hub
// drops the message. The text is copied into the lambda and does not depend on the caller's
// string.
void GameplayHandler::LogError(const std::string& message) const {
    if (!IsRegistered()) return;
    std::string line = "GameplayHandler: " + message;
    Context().logging.Kestro().Log([line] { return line; }, LogSeverity::Error);
}

void GameplayHandler::OnEnable() {
    // Clearing first keeps a second enable from handling each event twice.
    subscriptions_.Clear();
    subscriptions_ += _onGameModeStartGame->Subscribe([this](GameModeBase* const& mode) { StartGame(mode); });
    subscriptions_ += _onScoreCalculationChanged->Subscribe(
        [this](ScoreCalculationBase* const& rule) { SetCurrentScoreCalculationBase(rule); });
    subscriptions_ += _onDiceRoll->Subscribe([this] { OnDiceRoll(); });
    subscriptions_ += _onGameplayStarted->Subscribe([this] { OnGameplayStarted(); }, 0);
    subscriptions_ += _onMatchCompleted->Subscribe([this] { _onGameplayFinishedSystems->Invoke(); });
}

void GameplayHandler::OnDisable() {
    subscriptions_.Clear();
    // A wait left running would finish the start step on a disabled hub. The handle is reset even
    // when there is no loop to cancel on, so GameplayStartPending turns false.
    if (startWait_ && IsRegistered()) Context().loop.Cancel(startWait_);
    startWait_ = {};
}

void GameplayHandler::SetGameMode(GameModeBase* mode) {
    _gameMode = mode;
    onGameModeChanged.Raise();
}

// The order matters to listeners: the mode is stored and announced first, the per-match counters
// go to 0, the mode sets itself up, the dice are reset, and only then do the start events go out.
// A null mode leaves the running match as it is.
void GameplayHandler::StartGame(GameModeBase* gameModeBase) {
    if (!gameModeBase) {
        LogError("a match was requested without a game mode");
        return;
    }
    // The timer needs the frame loop, so it is made at the first start of a registered hub and
    // reused by later matches.
    if (!timer && IsRegistered()) timer = std::make_unique<QY_Timer>(Context().loop);
    if (timer) timer->Start();

    currentScoreCalculationBase = nullptr;
    SetGameMode(gameModeBase);
    for (IntVariable* counter :
         {_bonusRollsApplied.get(), _restartTurnsApplied.get(), _diceCurrencyPurchased.get()})
        counter->SetValue(0);

    gameModeBase->Setup();
    _diceRollSystem->ResetDiceConfiguration();
    _onGameStartEvent->Invoke();
    _onGameplayStartedSystems->Invoke();
    if (IsRegistered()) Context().facade.Execute(AttributionCommands::TrackEvent, std::string("new_game"));
}

bool GameplayHandler::ShowOpponentRolls() const {
    // The null test keeps an absent mode from matching an _onlineGamemode that is not wired.
    if (_gameMode && _gameMode == _botGamemode) return _showOpponentRollsBot->Value();
    if (_gameMode && _gameMode == _onlineGamemode) return _showOpponentRollsOnline->Value();
    return false;
}

void GameplayHandler::SetCurrentScoreCalculationBase(ScoreCalculationBase* scoreCalculationBase) {
    currentScoreCalculationBase = scoreCalculationBase;
    if (_gameMode) _gameMode->TogglePlayButton(true);
}

void GameplayHandler::PlayScore() {
    if (!_gameMode || !currentScoreCalculationBase) {
        LogError("the play button committed without a mode or a selected category; ignored");
        return;
    }
    ScoreCalculationBase* rule = currentScoreCalculationBase;
    _gameMode->PlayScore(*rule);
    // The match worlds the tests build without the screen leave the sound out.
    if (!KESTRO_FAIL_SOFT(!_playSFX, *this)) _playSFX->Play();
    // With the selection gone, a second press before a new choice ends in the log message above
    // instead of a second commit.
    currentScoreCalculationBase = nullptr;
}

// Takes the rule directly, so it needs no earlier selection, and plays no sound. Any selection is
// still cleared afterwards.
void GameplayHandler::PlayScore(ScoreCalculationBase& scoreCalculation) {
    if (!_gameMode) {
        LogError("the opponent committed without a running mode; ignored");
        return;
    }
    _gameMode->PlayScore(scoreCalculation);
    currentScoreCalculationBase = nullptr;
}

// Asks the wired rule when there is one. Otherwise it compares the faces: 4 4 4 4 4 passes, 4 4 4
// 4 2 fails, and a 0 on any die fails.
bool GameplayHandler::DiceShowFiveOfAKind() const {
    if (kestroScoreCalculation) return kestroScoreCalculation->CalculateScore() != 0;
    DiceFaces faces = _diceRollSystem->Faces();
    for (int f : faces)
        if (f == 0 || f != faces[0]) return false;
    return true;
}

// A selection made for the old dice no longer fits the new ones, so it is dropped and the play
// button is switched off until a category is chosen again.
void GameplayHandler::OnDiceRoll() {
    currentScoreCalculationBase = nullptr;
    if (!_gameMode) return;
    _gameMode->TogglePlayButton(false);
    // A continued match puts its dice back through the same event; that is no roll to celebrate.
    if (DiceShowFiveOfAKind() && !_saveSystem->LoadingInProgress) _onKestro->Invoke();
}

void GameplayHandler::OnGameplayStarted() {
    _onGameplayStartedPlaying->Invoke();
    if (startWait_) return;  // already waiting for the same restore
    if (!_saveSystem->LoadingInProgress || !IsRegistered()) {
        FinishGameplayStarted();
        return;
    }
    // Polls once per frame. The wait cancels itself and clears its handle before finishing, so the
    // step runs once and a later start can wait anew.
    startWait_ = Context().loop.EveryFrame(
        [this] {
            if (_saveSystem && _saveSystem->LoadingInProgress) return;
            Context().loop.Cancel(startWait_);
            startWait_ = {};
            FinishGameplayStarted();
        },
        &Life());
}

// A restored match may already be complete; it then goes straight to its ending. Standard
// exceptions stop here, so they do not reach the event or the frame loop that called.
void GameplayHandler::FinishGameplayStarted() {
    try {
        if (_gameMode && _gameMode->IsMatchCompleted()) _gameMode->TriggerLevelComplete();
    } catch (const std::exception& e) {
        if (IsRegistered()) Context().logging.Kestro().Exception(e, LogSeverity::Error, "gameplay start");
    }
}

int GameplayHandler::GetScoreForPlayer(int playerIndex, const DiceCombinationData& diceCombination) const {
    return _gameMode ? _gameMode->GetPlayerScore(playerIndex, diceCombination) : ScoreCard::kEmpty;
}
int GameplayHandler::GetTotalScoreForPlayer(int playerIndex) const {
    return _gameMode ? _gameMode->GetTotalPlayerScore(playerIndex) : 0;
}
int GameplayHandler::GetSectionScoreForPlayer(int playerIndex, int combinationIndex) const {
    return _gameMode ? _gameMode->GetSectionPlayerScore(playerIndex, combinationIndex) : 0;
}
int GameplayHandler::GetMinimumSectionScoreBonus() const {
    return _gameMode ? _gameMode->GetMinimumSectionScoreBonus() : 0;
}
std::string GameplayHandler::GetPlayerName(int playerIndex) const {
    if (!_gameMode || playerIndex < 0 || size_t(playerIndex) >= _gameMode->PlayerScores.size()) return {};
    return _gameMode->PlayerScores[size_t(playerIndex)].playerName;
}

// True when the dice show five of a kind and a Kestro slot in any column is already filled,
// whatever value it holds.
bool GameplayHandler::MultiKestroCheck(int playerIndex) const {
    if (!DiceShowFiveOfAKind()) return false;
    const ScoreCard* card = PlayerScoreCard(playerIndex);
    if (!card) return false;
    for (const auto& [key, value] : card->ScoreData)
        if (key.diceCombinationType == DiceCombinationType::Kestro && value != ScoreCard::kEmpty) return true;
    return false;
}

// Stricter than MultiKestroCheck: no slot of another category may hold kFiveOfAKindScore. The loop
// does not stop at a filled Kestro slot, because a later slot can still rule the result out.
bool GameplayHandler::SecondKestroCheck(int playerIndex) const {
    if (!DiceShowFiveOfAKind()) return false;
    const ScoreCard* card = PlayerScoreCard(playerIndex);
    if (!card) return false;
    bool kestroFilled = false;
    for (const auto& [key, value] : card->ScoreData) {
        if (key.diceCombinationType == DiceCombinationType::Kestro) {
            if (value != ScoreCard::kEmpty) kestroFilled = true;
        } else if (value == ScoreCard::kFiveOfAKindScore) {
            return false;
        }
    }
    return kestroFilled;
}

const ScoreCard* GameplayHandler::PlayerScoreCard(int playerIndex) const {
    return _gameMode ? _gameMode->PlayerScoreCard(playerIndex) : nullptr;
}

bool GameplayHandler::IsLocalMultiplayerMode() const {
    return _gameMode && _gameMode->IsLocalMultiplayerMode();
}

const Asset* GameplayHandler::RunningGameMode() const {
    return _gameMode;
}

bool GameplayHandler::IsSoloMode() const {
    return _gameMode && _gameMode->IsSoloMode();
}

std::string GameplayHandler::DescribePlayers() const {
    return _gameMode ? engine::DumpCompact(engine::Json(_gameMode->PlayerScores)) : std::string();
}

}  // namespace kestro
