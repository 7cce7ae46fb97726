#pragma once
// A game mode: owns the players of a match and their cards, sets a match up, commits scores, passes
// the turn, gives the upper-section bonus, counts totals and says when the match is complete. One
// asset per playable mode; `gamemodeName` is the mode's key in analytics, saving and statistics.
//
// A match through a mode (the hub starts it):
//   mode.Setup();                 // players, counters, what is allowed; raises _onGameSetupComplete
//   mode.PlayScore(rule);         // a commit (_onTurnPassed at its end); after
//                                 // _playScoreAnimationDuration the next player moves
//   ...                           // until IsMatchCompleted, then _matchCompleted is raised
//
// The counters (current player, turn, input block) are shared variable assets. Their values change
// at once; only their listeners hear of it in the dispatcher's next drain.
#include <functional>
#include <string>
#include <vector>

#include "dice/DiceCombinationData.h"
#include "engine/FrameLoop.h"
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/ObjectReference.h"
#include "foundation/Variables.h"
#include "match/MatchEvents.h"
#include "match/MatchVariables.h"
#include "match/PlayerBase.h"

namespace kestro {

class DiceRollSystem;
class GameModeBase;
class GameplayHandler;
class ScoreCalculationBase;

// The mode-specific content of the match screen (score-card board and the like) names its mode.
struct GamemodeGameplayContent {
    GameModeBase* gamemode = nullptr;
};

// Where the match screen places a mode's content; the screen implements it with its scene nodes. A
// created instance registers itself in the mode's _activeGameplayContent.
class IGameplayContentParent {
  public:
    virtual ~IGameplayContentParent() = default;
    // Creates an instance of the template as the parent's first child.
    virtual void Instantiate(const GamemodeGameplayContent& contentTemplate) = 0;
    // Destroys a registered instance at once.
    virtual void Destroy(GamemodeGameplayContent& content) = 0;
};

using PhotoVariable = ReactiveVariable<PlayerPhoto>;

class GameModeBase : public Asset {
  public:
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    Required<SimpleEvent> _onGameSetupComplete{"_onGameSetupComplete"};
    Required<IntEvent> _onCurrentPlayerChanged{"_onCurrentPlayerChanged"};
    Required<SimpleEvent> _onScoreChanged{"_onScoreChanged"};
    Required<StringVariable> _playerName{"_playerName"};
    Required<AllowedVariable> _rollAllowed{"_rollAllowed"};
    Required<AllowedVariable> _playAllowed{"_playAllowed"};
    Required<FloatVariable> _playerLuckiness{"_playerLuckiness"};
    Required<IntVariable> _currentPlayerIndex{"_currentPlayerIndex"};
    Required<IntEvent> _onBonusReceived{"_onBonusReceived"};
    Required<DiceCombinationEvent> _onPlayScore{"_onPlayScore"};
    Required<IntVariable> _turnVariable{"_turnVariable"};
    Required<FloatVariable> _playScoreAnimationDuration{"_playScoreAnimationDuration"};
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<SimpleEvent> _matchCompleted{"_matchCompleted"};
    // Raised right after `_matchCompleted`, once all its listeners have run (the save deleted, the match
    // counted): the completion's rewards are credited here, in that same store commit.
    Optional<SimpleEvent> _onMatchCompletedCommit{"_onMatchCompletedCommit"};
    // Raised at the end of every commit, once the score is written and the turn has passed; the
    // hand-over follows after the animation. What the match is between two turns is known from here.
    Required<SimpleEvent> _onTurnPassed{"_onTurnPassed"};
    Required<SimpleEvent> _onMultiKestro{"_onMultiKestro"};
    Required<ObjectReference<GamemodeGameplayContent*>> _activeGameplayContent{"_activeGameplayContent"};
    // None while the match screen's one board serves every mode: nothing per mode is instantiated.
    Optional<const GamemodeGameplayContent> _gameplayContentTemplate{"_gameplayContentTemplate"};
    Required<ObjectReference<IGameplayContentParent*>> _gameplayContentParent{"_gameplayContentParent"};
    Required<IntVariable> _inputBlocked{"_inputBlocked"};
    Required<PhotoVariable> _playerPhoto{"_playerPhoto"};
    // The rewards-app milestone of a category scored by the local player; none: not reported.
    std::function<void(ScoreCalculationBase&)> _movarinMilestonesHandler;
    std::string gamemodeName;
    std::string localizedGamemodeName;
    int _minimumSectionScore = 63;
    int _sectionScoreBonus = 35;
    std::vector<PlayerBase> PlayerScores;
    bool isInitialized = false;
    bool rematch = false;
    // Wins in this mode count for team events and feed the social score; authored per mode.
    bool socialGameMode = false;

    ~GameModeBase() override;

    // --- overridable steps ---
    // Asynchronous set-up; `isInitialized` is true once it has finished. A failing step is logged and
    // ends set-up with `isInitialized` false.
    virtual void Setup();
    virtual void SetPlayerLuckiness();
    // Builds the player list, then calls `done` (at once, or later when players are fetched).
    virtual void SetupPlayers(std::function<void()> done);
    virtual void Rematch();
    virtual void TriggerLevelComplete();
    virtual void CheckBonus();
    virtual void ResetPlayer(int playerIndex);
    virtual void HandRound(int playerIndex);
    virtual int CalculateTotalScore(const ScoreCard& scoreCard) const;

    // --- the match ---
    // Commits the rule's score for the current player (extra five-of-a-kind rule included), passes
    // the turn and hands over after the animation delay.
    void PlayScore(ScoreCalculationBase& scoreCalculationBase);
    void InstantiateGameplayUI();
    bool IsMatchCompleted() const;
    void CheckLevelComplete();
    void CheckSectionBonus(int combinationIndex);
    void TogglePlayButton(bool value);
    void ToggleRollButton(bool value);

    // --- what kind of match the mode plays: the one answer statistics, analytics, results and the
    // opponent ask, instead of each keeping its own list of modes ---
    // Played against the adaptive computer opponent.
    virtual bool IsBotMode() const { return false; }
    // A second player's score decides win, draw or loss.
    virtual bool IsOpponentMode() const { return false; }
    // One player alone on the card; a computer opponent in such a mode plays card 0.
    virtual bool IsSoloMode() const { return false; }
    // Two people on one device.
    virtual bool IsLocalMultiplayerMode() const { return false; }
    bool IsSocialMode() const { return socialGameMode; }

    // --- queries ---
    int GetPlayerScore(int playerIndex, const DiceCombinationData& diceCombination) const;
    int GetTotalPlayerScore(int playerIndex) const;
    int GetSectionPlayerScore(int playerIndex, int combinationIndex) const;
    int GetMinimumSectionScoreBonus() const { return _minimumSectionScore; }
    int CurrentPlayerIndex() const;
    int Turn() const;
    int InputBlocked() const;
    void RaiseInputBlock(int delta);
    // The card of a player, or null for a missing index.
    const ScoreCard* PlayerScoreCard(int playerIndex) const;
    ScoreCard* MutablePlayerScoreCard(int playerIndex);
    // Whether a hand-over after a commit is still pending.
    bool HandOverPending() const { return static_cast<bool>(handOver_); }

  protected:
    // Steps 7 to 11 of set-up, after the players exist.
    void FinishSetup();
    void FailSetup(const std::exception& e);
    void LogMatchError(const std::string& message) const;
    void SetInt(IntVariable* variable, int value);
    void HandOver();

    // Guards a set-up whose players arrive after a newer set-up began.
    uint64_t setupGeneration_ = 0;
    engine::TimerHandle handOver_;
};

}  // namespace kestro
