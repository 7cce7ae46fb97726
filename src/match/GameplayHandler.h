#pragma once
// The hub of a match: starts a match when a game mode is requested, keeps the category selected on the
// card, commits scores through the current mode (play button and computer opponent alike), reacts to
// every roll, runs the gameplay-started step, and answers the score, total and name queries.
//
//   startEvent.Invoke(&botMode);        // _onGameModeStartGame -> StartGame
//   onGameplayStarted.Invoke();         // raised by the versus intro: play begins
//   selection.Invoke(&rule);            // a cell (or the opponent) selects a category
//   hub.PlayScore();                    // the play button commits it
//
#include <functional>
#include <string>
#include <vector>

#include "dice/IBotGameplayHandler.h"
#include "engine/FrameLoop.h"
#include "foundation/Asset.h"
#include "foundation/AudioSystem.h"
#include "foundation/Events.h"
#include "foundation/QY_Timer.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"
#include "match/MatchEvents.h"

namespace kestro {

class DiceRollSystem;
class GameModeBase;
class SaveSystem;
class ScoreCalculationBase;
class ScoreCalculationKestro;

class GameplayHandler : public Asset, public IBotGameplayHandler {
  public:
    SimpleEvent* _onGameplayStartedSystems = nullptr;
    SimpleEvent* _onGameplayFinishedSystems = nullptr;
    ScoreCalculationKestro* kestroScoreCalculation = nullptr;
    SimpleEvent* _onDiceRoll = nullptr;
    SimpleEvent* _onKestro = nullptr;
    GameModeBaseEvent* _onGameModeStartGame = nullptr;
    IntVariable* _bonusRollsApplied = nullptr;
    IntVariable* _restartTurnsApplied = nullptr;
    IntVariable* _diceCurrencyPurchased = nullptr;
    AudioData* _playSFX = nullptr;
    BoolVariable* _showOpponentRollsOnline = nullptr;
    BoolVariable* _showOpponentRollsBot = nullptr;
    GameModeBase* _botGamemode = nullptr;
    GameModeBase* _onlineGamemode = nullptr;
    SimpleEventOrdered* _onGameplayStarted = nullptr;
    SimpleEvent* _onGameplayStartedPlaying = nullptr;
    SaveSystem* _saveSystem = nullptr;
    DiceRollSystem* _diceRollSystem = nullptr;
    SimpleEvent* _onGameStartEvent = nullptr;
    SimpleEvent* _onMatchCompleted = nullptr;
    ScoreCalculationChangedEvent* _onScoreCalculationChanged = nullptr;

    std::unique_ptr<QY_Timer> timer;
    ScoreCalculationBase* currentScoreCalculationBase = nullptr;
    ListenerList<> onGameModeChanged;

    ~GameplayHandler() override;
    void OnEnable() override;
    void OnDisable() override;

    GameModeBase* gameMode() const { return _gameMode; }
    void SetGameMode(GameModeBase* mode);

    void StartGame(GameModeBase* gameModeBase);
    bool ShowOpponentRolls() const override;
    void SetCurrentScoreCalculationBase(ScoreCalculationBase* scoreCalculationBase);
    // The play button's commit of the current selection.
    void PlayScore();
    // The opponent's commit.
    void PlayScore(ScoreCalculationBase& scoreCalculation) override;
    void OnDiceRoll();

    int GetScoreForPlayer(int playerIndex, const DiceCombinationData& diceCombination) const;
    int GetTotalScoreForPlayer(int playerIndex) const;
    int GetSectionScoreForPlayer(int playerIndex, int combinationIndex) const;
    int GetMinimumSectionScoreBonus() const;
    // The player's name; empty for a missing player.
    std::string GetPlayerName(int playerIndex) const;
    bool MultiKestroCheck(int playerIndex) const;
    bool SecondKestroCheck(int playerIndex) const;

    // IDiceGameplayHandler, IBotGameplayHandler
    const ScoreCard* PlayerScoreCard(int playerIndex) const override;
    bool IsLocalMultiplayerMode() const override;
    const Asset* RunningGameMode() const override;
    bool IsSoloMode() const override;
    std::string DescribePlayers() const override;

    // Whether the gameplay-started step is still waiting for a restore to finish.
    bool GameplayStartPending() const { return static_cast<bool>(startWait_); }

  private:
    void OnGameplayStarted();
    void FinishGameplayStarted();
    bool DiceShowFiveOfAKind() const;
    void LogError(const std::string& message) const;

    GameModeBase* _gameMode = nullptr;
    SubscriptionBag subscriptions_;
    engine::TimerHandle startWait_;
};

}  // namespace kestro
