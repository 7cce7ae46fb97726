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
    Required<SimpleEvent> _onGameplayStartedSystems{"_onGameplayStartedSystems"};
    Required<SimpleEvent> _onGameplayFinishedSystems{"_onGameplayFinishedSystems"};
    Required<ScoreCalculationKestro> kestroScoreCalculation{"kestroScoreCalculation"};
    Required<SimpleEvent> _onDiceRoll{"_onDiceRoll"};
    Required<SimpleEvent> _onKestro{"_onKestro"};
    Required<GameModeBaseEvent> _onGameModeStartGame{"_onGameModeStartGame"};
    Required<IntVariable> _bonusRollsApplied{"_bonusRollsApplied"};
    Required<IntVariable> _restartTurnsApplied{"_restartTurnsApplied"};
    Required<IntVariable> _diceCurrencyPurchased{"_diceCurrencyPurchased"};
    // The play button's commit sound; the match screen's content, built after this, wires it.
    Required<AudioData> _playSFX{"_playSFX"};
    Required<BoolVariable> _showOpponentRollsOnline{"_showOpponentRollsOnline"};
    Required<BoolVariable> _showOpponentRollsBot{"_showOpponentRollsBot"};
    Required<GameModeBase> _botGamemode{"_botGamemode"};
    // None until an online mode exists: no match shows online opponent rolls.
    Optional<GameModeBase> _onlineGamemode{"_onlineGamemode"};
    Required<SimpleEventOrdered> _onGameplayStarted{"_onGameplayStarted"};
    Required<SimpleEvent> _onGameplayStartedPlaying{"_onGameplayStartedPlaying"};
    Required<SaveSystem> _saveSystem{"_saveSystem"};
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    Required<SimpleEvent> _onGameStartEvent{"_onGameStartEvent"};
    Required<SimpleEvent> _onMatchCompleted{"_onMatchCompleted"};
    Required<ScoreCalculationChangedEvent> _onScoreCalculationChanged{"_onScoreCalculationChanged"};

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
