/*
 * Keeps one record per savable game mode and rebuilds a running match from it. Rolls, player
 * changes and passed turns lead to Write, and completion empties the record's dice list, which
 * marks it as holding no match. Load just arms a listener; once gameplay starts, Restore checks
 * the whole record before it changes the match, then sets the state and raises the events that
 * refresh the screen. The mode's isInitialized flag gates saving, so those events do not write a
 * half-restored match. WireSaveSystem has to fill the references and the mode-to-record map first.
 */
#include "match/SaveSystem.h"

#include <algorithm>

#include "dice/DiceBehavior.h"
#include "dice/DiceContent.h"
#include "dice/DiceRollSystem.h"
#include "foundation/FoundationContent.h"
#include "foundation/GameContext.h"
#include "foundation/GameData.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"
#include "match/MatchContent.h"

namespace kestro {

SaveSystem::~SaveSystem() = default;

void SaveSystem::LogKestro(const std::string& message, LogSeverity severity) const {
    if (IsRegistered()) Context().logging.Kestro().Log(message, severity);
}

void SaveSystem::OnEnable() {
    // Enabling twice must not leave two listeners per event, which would save twice for one roll.
    subscriptions_.Clear();
    subscriptions_ += _onDiceRoll->Subscribe([this] { Save(); });
    subscriptions_ +=
        _onCurrentPlayerChanged->Subscribe([this](const int& index) { OnCurrentPlayerChanged(index); });
    subscriptions_ += _matchCompleted->Subscribe([this] { DeleteCurrentSave(); });
    subscriptions_ += _onTurnPassed->Subscribe([this] { SaveBetweenTurns(); });
}

void SaveSystem::OnDisable() {
    subscriptions_.Clear();
    loadSubscription_.Reset();
    // A restore already queued for the next frame would otherwise run on a disabled system.
    if (restoreCall_ && IsRegistered()) Context().loop.Cancel(restoreCall_);
    restoreCall_ = {};
    // Cleared here as well, because with the restore cancelled nothing else would end the loading
    // state.
    LoadingInProgress = false;
}

GameModeBase* SaveSystem::CurrentMode() const {
    return _gameplayHandler->gameMode();
}

// A mode is savable exactly when it has an entry in the map; a null or unlisted mode gives null,
// and the callers use that as their test.
MatchDataVariable* SaveSystem::SaveVariable(const GameModeBase* gameMode) const {
    if (!gameMode) return nullptr;
    auto it = _saveVariables.find(gameMode);
    return it == _saveVariables.end() ? nullptr : it->second;
}

MatchDataVariable* SaveSystem::CurrentSavedMatchData() const {
    return SaveVariable(CurrentMode());
}

bool SaveSystem::IsCurrentGamemodeSavable() const {
    return CurrentSavedMatchData() != nullptr;
}

bool SaveSystem::IsGamemodeSavable(const GameModeBase* gameMode) const {
    return SaveVariable(gameMode) != nullptr;
}

// The highest roll number a record may hold. With MaxRolls 3 and 2 bonus rolls it is 5; a negative
// bonus setting counts as 0, so the limit does not drop below MaxRolls.
int SaveSystem::MaxStoredRoll() const {
    return _diceRollSystem->MaxRolls + std::max(0, _maxBonusRollsPerTurn);
}

ScoreLimits SaveSystem::StoredScoreLimits(const GameModeBase* mode) const {
    // Worked out on first use and kept, so later changes to the score calculations are not picked
    // up.
    if (!ruleLimits_) ruleLimits_ = ScoreLimits::Of(_diceRollSystem->_scoreCalculations, 0);
    // A copy, because the bonus limit differs per mode and must not get into the cached limits.
    ScoreLimits limits = *ruleLimits_;
    limits.highest[size_t(DiceCombinationType::Bonus)] =
        mode ? std::max(0, mode->_sectionScoreBonus)
             : ScoreLimits::Standard().highest[size_t(DiceCombinationType::Bonus)];
    return limits;
}

// Having a record is not enough: it is read with the same limits Restore uses, so a record that
// Restore would refuse as unreadable is not offered. Restore checks the player count and card
// slots on top of this.
bool SaveSystem::IsGamemodeSaved(const GameModeBase* gameMode) const {
    MatchDataVariable* record = SaveVariable(gameMode);
    if (!record || !record->Value().HasMatch()) return false;
    std::string why;
    if (ReadSavedMatch(record->Value(), MaxStoredRoll(), StoredScoreLimits(gameMode), &why)) return true;
    LogKestro(
        "The saved match of " + gameMode->gamemodeName + " is unusable (" + why + "); it is not offered",
        LogSeverity::Error);
    return false;
}

bool SaveSystem::IsTutorialMatch() const {
    return _isTutorialMatch->Value();
}

// The index is ignored, since Write reads the current player itself.
void SaveSystem::OnCurrentPlayerChanged(int /*playerIndex*/) {
    Save();
}

// Null when the mode has no record, is not set up (or is being restored), or plays the tutorial.
GameModeBase* SaveSystem::SavableMatch() const {
    GameModeBase* mode = CurrentMode();
    if (!SaveVariable(mode) || !mode->isInitialized || IsTutorialMatch()) return nullptr;
    return mode;
}

void SaveSystem::Save() {
    GameModeBase* mode = SavableMatch();
    // A completed match is over for good: a roll or a turn after it must not bring it back as one to
    // continue (its record is deleted at completion).
    if (!mode || mode->IsMatchCompleted()) return;
    Write(*mode, _diceRollSystem->Faces(), _diceRollSystem->CurrentRoll());
}

// Stores five zero dice and roll 0, so the continued match begins with an unrolled turn.
void SaveSystem::SaveBetweenTurns() {
    // Written even for the last box: a match killed before its completion is continued, and ends at once.
    if (GameModeBase* mode = SavableMatch()) Write(*mode, DiceFaces{}, 0);
}

void SaveSystem::Write(GameModeBase& mode, const DiceFaces& faces, int roll) {
    try {
        // One rolled die or one filled slot on any card is enough. With all dice 0 and all cards
        // empty the function returns below, leaving an earlier record as it was.
        bool begun = std::any_of(faces.begin(), faces.end(), [](int f) { return f != 0; });
        for (const PlayerBase& player : mode.PlayerScores)
            for (const auto& [key, value] : player.playerScoreCard.ScoreData)
                begun = begun || value != ScoreCard::kEmpty;
        if (!begun) return;  // a match that has not begun is not worth continuing

        MatchDataVariable* record = SaveVariable(&mode);
        const std::string& players = playersText_.Text(mode.PlayerScores);
        // Changed in place: the players text is copied only when a card changed.
        MatchData& data = record->MutableValue();
        // Exactly five entries: a longer list left by an older record would fail every later restore.
        data.d.resize(size_t(kDiceCount));
        for (size_t i = 0; i < data.d.size(); ++i) data.d[i].v = faces[i];
        data.cr = roll;
        if (data.ps != players) data.ps = players;
        // The mode's own index stands in when the variable has not been wired.
        data.cp = _currentPlayer ? _currentPlayer->Value() : mode.CurrentPlayerIndex();
        // Raised after the last field is set, so listeners see the dice, roll, cards and player of
        // the same moment.
        record->ValueChanged();
    } catch (const std::exception& e) {
        // A failed save is logged and goes no further, so the roll or turn that caused it carries
        // on.
        if (IsRegistered())
            Context().logging.Kestro().Exception(e, LogSeverity::Error,
                                                 "Saving the match of " + mode.gamemodeName);
    }
}

void SaveSystem::DeleteSave(const GameModeBase* gameMode) {
    MatchDataVariable* record = SaveVariable(gameMode);
    // Modes without a record come through here too, as completion calls this for whichever mode is
    // current.
    if (!record) return;
    // An empty dice list is what marks the record deleted; the rest stays as it was.
    MatchData data = record->Value();
    data.d.clear();
    data.isScriptedMatch = false;
    // The edits are made on a copy and set in one go, so listeners get a single change.
    record->SetValue(std::move(data));
}

void SaveSystem::DeleteCurrentSave() {
    DeleteSave(CurrentMode());
}

// Must be called before gameplay starts, as the restore hangs on that event. LoadingInProgress
// then stays true until Restore finishes, gives up, or the system is disabled.
void SaveSystem::Load() {
    if (loadSubscription_.Active() || restoreCall_) return;  // one restore per continue
    LoadingInProgress = true;
    // Priority 0 after the hub's own listener: the hub is already waiting when this one runs.
    loadSubscription_ = _onGameplayStarted->Subscribe([this] { OnGameplayStarted(); }, 0);
}

void SaveSystem::OnGameplayStarted() {
    // One-shot: without this the next match to start would be overwritten by a restore nobody
    // asked for.
    loadSubscription_.Reset();
    if (!IsRegistered()) {
        Restore();
        return;
    }
    // Waiting a frame lets the other listeners of the start event finish setting up before the
    // state is replaced.
    restoreCall_ = Context().loop.NextFrame([this] { Restore(); }, &Life());
}

// Restore calls this before its first change, so the match that was just set up stays playable as
// it is. The mode can be null here.
void SaveSystem::AbandonRestore(const std::string& why) {
    GameModeBase* mode = CurrentMode();
    LogKestro("The saved match of " + (mode ? mode->gamemodeName : std::string("no mode")) +
                  " cannot be continued (" + why + "); a new match is played",
              LogSeverity::Error);
    // A record that cannot be continued must not be offered again.
    if (MatchDataVariable* record = SaveVariable(mode); record && record->Value().HasMatch())
        DeleteSave(mode);
    LoadingInProgress = false;
}

void SaveSystem::Restore() {
    // Load refuses to start while this handle is set, so it is cleared on every path, including
    // the early returns.
    restoreCall_ = {};
    GameModeBase* mode = CurrentMode();
    MatchDataVariable* record = SaveVariable(mode);
    if (!record) {
        AbandonRestore(mode ? "the mode is not savable" : "no match is running");
        return;
    }
    std::string why;
    auto match = ReadSavedMatch(record->Value(), MaxStoredRoll(), StoredScoreLimits(mode), &why);
    if (!match) {
        AbandonRestore(why);
        return;
    }
    // Has to come before the slot comparison, which uses one index for both player lists.
    if (match->cards.size() != mode->PlayerScores.size()) {
        AbandonRestore("it holds " + std::to_string(match->cards.size()) + " players, the mode has " +
                       std::to_string(mode->PlayerScores.size()));
        return;
    }
    for (size_t i = 0; i < match->cards.size(); ++i)
        if (!HaveSameSlots(match->cards[i], mode->PlayerScores[i].playerScoreCard)) {
            AbandonRestore("its score cards do not fit this mode");
            return;
        }
    // The stored faces are written to the dice by index below, so a missing die would be read past
    // the end.
    if (_diceRollSystem->Dices.size() != size_t(kDiceCount)) {
        AbandonRestore("the roll engine does not hold five dice");
        return;
    }

    try {
        // SavableMatch returns null while this is false, which turns the saves caused by the
        // player change and roll events into no-ops.
        mode->isInitialized = false;  // the events below must not save a half-restored match
        const int cp = match->currentPlayer;
        _currentPlayer->SetValue(cp);
        for (size_t i = 0; i < match->faces.size(); ++i)
            _diceRollSystem->Dices[i]->SetDiceValue(match->faces[i]);
        _diceRollSystem->SetCurrentRoll(match->roll);
        // The cards are moved out of the match, so the turn count below has to read them from the
        // mode.
        for (size_t i = 0; i < match->cards.size(); ++i)
            mode->PlayerScores[i].playerScoreCard = std::move(match->cards[i]);

        // The turn is not read from the record but counted from the current player's card: four
        // filled categories plus a filled bonus give 4, since the bonus is not a turn of its own.
        int turn = 0;
        for (const auto& [key, value] : mode->PlayerScores[size_t(cp)].playerScoreCard.ScoreData)
            if (key.diceCombinationType != DiceCombinationType::Bonus && value != ScoreCard::kEmpty) ++turn;
        _turnVariable->SetValue(turn);

        // A record written between turns has zero dice, and the event would announce a roll that
        // did not happen.
        if (match->faces[0] != 0) _onDiceRoll->Invoke();
        // As after a commit: set-up handed the turn to player 0, whose controls must not stay on
        // through a restored turn of the opponent.
        mode->ResetPlayer(cp);
        mode->HandRound(cp);
        // The boards are told last, when cards, turn and current player are all in place.
        _onUpdateBoardScores->Invoke();
        _onTotalScoreChanged->Invoke();
    } catch (const std::exception& e) {
        if (IsRegistered())
            Context().logging.Kestro().Exception(e, LogSeverity::Error,
                                                 "Restoring the saved match of " + mode->gamemodeName);
    }
    // Reached after an exception too, so a failed restore still ends the loading state and lets
    // the match save again.
    LoadingInProgress = false;
    mode->isInitialized = true;
}

// ---------------------------------------------------------------------------------------------------
// Content

void WireSaveSystem(AssetRegistry& registry) {
    // Get fetches assets that other content provides, so the dice and match content has to be in
    // the registry before this runs; FindOrCreate serves those that may not have been made yet.
    auto& save = registry.Get<SaveSystem>(match_assets::SaveSystem);
    save._gameplayHandler = &registry.Get<GameplayHandler>(match_assets::GameplayHandler);
    save._diceRollSystem = &registry.Get<DiceRollSystem>(dice_assets::DiceRollSystem);
    save._onDiceRoll = &registry.Get<SimpleEvent>(dice_assets::OnDiceRoll);
    save._onUpdateBoardScores = &registry.FindOrCreate<SimpleEvent>(save_assets::OnUpdateBoardScores);
    save._onCurrentPlayerChanged = &registry.Get<IntEvent>(match_assets::OnCurrentPlayerChanged);
    save._currentPlayer = &registry.Get<IntVariable>(match_assets::CurrentPlayerIndex);
    save._onTotalScoreChanged = &registry.FindOrCreate<SimpleEvent>(save_assets::OnTotalScoreChanged);
    // The tutorial's content, made after the match's, writes the same flag.
    save._isTutorialMatch = &registry.FindOrCreate<BoolVariable>(match_assets::IsTutorialMatch);
    save._turnVariable = &registry.Get<IntVariable>(match_assets::Turn);
    save._matchCompleted = &registry.Get<SimpleEvent>(match_assets::OnMatchCompleted);
    save._onGameplayStarted = &registry.Get<SimpleEventOrdered>(match_assets::OnGameplayStarted);
    save._onTurnPassed = &registry.Get<SimpleEvent>(match_assets::OnTurnPassed);

    // Without player data the records are still created and mapped, so modes stay savable, but
    // nothing is persisted.
    const bool storage = registry.Find<QuelloryGameData>(assets::PlayerData) != nullptr;
    for (const auto& [assetName, modeName] :
         {std::pair{match_assets::GameModeBot, match_mode_names::Bot},
          std::pair{match_assets::GameModeLocal, match_mode_names::Local},
          std::pair{match_assets::GameModeSolo, match_mode_names::Solo},
          std::pair{match_assets::GameModeTriples, match_mode_names::Triples},
          std::pair{match_assets::GameModeOnline, match_mode_names::Online}}) {
        auto& mode = registry.Get<GameModeBase>(assetName);
        auto& record =
            registry.Create<MatchDataVariable>(std::string(save_assets::SavedMatchPrefix) + modeName);
        record.key = std::string(save_keys::SavedMatchPrefix) + modeName;
        auto& turn =
            registry.Create<MatchTurnVariable>(std::string(save_assets::SavedMatchTurnPrefix) + modeName);
        // Built from the record's key plus a suffix, so the record's key must be set first, and
        // both keys before Persist.
        turn.key = record.key + save_keys::TurnSuffix;
        // The two variables point at each other, so neither may be removed from the registry
        // alone.
        turn._record = &record;
        record._turn = &turn;
        if (storage) {
            // One group: a change of both keys is one frame's commit.
            Persist(registry, record);
            Persist(registry, turn);
        }
        // Keyed by the mode's address, so lookups need the registry's own mode object, not a copy.
        save._saveVariables[&mode] = &record;
    }
}

}  // namespace kestro
