#pragma once
// The save of an unfinished match: after every roll, every commit and every change of player the match
// of a savable mode is written into that mode's persisted record; the match-completed event deletes it,
// and nothing is written after it; continuing restores it into a freshly set-up match of the same mode,
// on the frame after play begins.
//
//   if (save.IsGamemodeSaved(&mode)) ...   // offer to continue (the game-mode button)
//   save.Load(); startGame.Invoke(&mode);  // continue: the record is restored once play begins
//   save.DeleteSave(&mode); startGame.Invoke(&mode);   // new game instead
//
// A stored record is checked before use; one that fails is logged on "Kestro" and counts as no saved
// match, so a continue never acts on a broken record.
#include <optional>
#include <string>
#include <unordered_map>

#include "dice/DiceFaces.h"
#include "engine/FrameLoop.h"
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"
#include "match/SavedMatch.h"

namespace kestro {

class DiceRollSystem;
class GameModeBase;
class GameplayHandler;

class SaveSystem : public Asset {
  public:
    // The savable modes and each one's record; a mode that is no key is not savable.
    std::unordered_map<const GameModeBase*, MatchDataVariable*> _saveVariables;
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    Required<SimpleEvent> _onDiceRoll{"_onDiceRoll"};
    Required<SimpleEvent> _onUpdateBoardScores{"_onUpdateBoardScores"};
    Required<IntEvent> _onCurrentPlayerChanged{"_onCurrentPlayerChanged"};
    Required<IntVariable> _currentPlayer{"_currentPlayer"};
    Required<SimpleEvent> _onTotalScoreChanged{"_onTotalScoreChanged"};
    // True while the tutorial's own match runs (the tutorial writes it).
    Required<BoolVariable> _isTutorialMatch{"_isTutorialMatch"};
    Required<IntVariable> _turnVariable{"_turnVariable"};
    Required<SimpleEvent> _matchCompleted{"_matchCompleted"};
    Required<SimpleEventOrdered> _onGameplayStarted{"_onGameplayStarted"};
    // The end of a commit: the turn has passed, the hand-over is still to come.
    Required<SimpleEvent> _onTurnPassed{"_onTurnPassed"};
    // Bonus rolls raise a turn's roll count past the regular budget; a stored count beyond the budget
    // plus this many is not a real turn.
    int _maxBonusRollsPerTurn = 100;
    bool LoadingInProgress = false;

    ~SaveSystem() override;
    void OnEnable() override;
    void OnDisable() override;

    // The record of the current mode; null when no mode runs or it is not savable.
    MatchDataVariable* CurrentSavedMatchData() const;
    MatchDataVariable* SaveVariable(const GameModeBase* gameMode) const;
    bool IsCurrentGamemodeSavable() const;
    bool IsGamemodeSavable(const GameModeBase* gameMode) const;
    // The mode is savable and its record holds a match that passes every check.
    bool IsGamemodeSaved(const GameModeBase* gameMode) const;

    // Writes the current match (after a roll or a change of player); nothing once it is completed.
    void Save();
    // Writes the match as the hand-over after a commit will leave it (the dice blank, no roll made, the
    // next player to move), at the commit itself: a close or a kill during the commit's animation
    // keeps the scored box.
    void SaveBetweenTurns();
    void OnCurrentPlayerChanged(int playerIndex);
    void DeleteSave(const GameModeBase* gameMode);
    void DeleteCurrentSave();
    // Restores the current mode's record at the next gameplay start; call just before starting the mode.
    void Load();

    // The highest roll count a stored turn may hold.
    int MaxStoredRoll() const;
    // The highest value each slot of a stored card of `mode` may hold: what the roll engine's rules can
    // score, and the mode's section bonus in the bonus slot.
    ScoreLimits StoredScoreLimits(const GameModeBase* mode) const;

  private:
    // The players' text of the last save: between two commits only the dice change, so most saves
    // reuse it.
    PlayersTextCache playersText_;
    // The rules' part of the limits: every throw is tried, so it is worked out once.
    mutable std::optional<ScoreLimits> ruleLimits_;
    // Whether the current match may be written now; the mode when it may.
    GameModeBase* SavableMatch() const;
    void Write(GameModeBase& mode, const DiceFaces& faces, int roll);
    void OnGameplayStarted();
    void Restore();
    // Ends a continue that cannot restore: logged, loading finished, the fresh match goes on.
    void AbandonRestore(const std::string& why);
    bool IsTutorialMatch() const;
    GameModeBase* CurrentMode() const;
    void LogKestro(const std::string& message, LogSeverity severity) const;

    SubscriptionBag subscriptions_;
    Subscription loadSubscription_;
    engine::TimerHandle restoreCall_;
};

namespace save_assets {
inline constexpr const char* OnUpdateBoardScores = "Event_OnUpdateBoardScores";
inline constexpr const char* OnTotalScoreChanged = "Event_OnTotalScoreChanged";
// "PlayerData_SavedMatch_bot" and so on, one per savable mode.
inline constexpr const char* SavedMatchPrefix = "PlayerData_SavedMatch_";
// "PlayerData_SavedMatchTurn_bot" and so on: each record's turn key.
inline constexpr const char* SavedMatchTurnPrefix = "PlayerData_SavedMatchTurn_";
}  // namespace save_assets

// Storage keys: "saved_match_" followed by the mode's name, and the record's key with "_turn" after it
// for its turn.
namespace save_keys {
inline constexpr const char* SavedMatchPrefix = "saved_match_";
inline constexpr const char* TurnSuffix = "_turn";
}  // namespace save_keys

// Gives the save its references and one persisted record per savable mode (bot, local two-player,
// solo, three-column) with its turn key, both added to the player's storage group when the
// foundation's storage exists.
// Called by the match content once the modes exist.
void WireSaveSystem(AssetRegistry& registry);

}  // namespace kestro
