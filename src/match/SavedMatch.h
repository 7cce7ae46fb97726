#pragma once
// The saved record of an unfinished match, one per savable game mode, and its checked reading.
//
//   {"d":[{"v":3},{"v":3},{"v":5},{"v":1},{"v":6}],"cr":2,"ps":"[...]","cp":0,"isScriptedMatch":false}
//
// "d" holds the five faces (0 = blank), "cr" the rolls made in the current turn, "ps" the players as a
// JSON text of their own, "cp" whose turn it is. An empty "d" means no saved match. The format binds
// every reader and must not change.
//
// A roll changes only "d", "cr" and "cp", so those are also kept under a second key, the turn, and a
// roll rewrites that small text alone; the record's own key is rewritten when the cards, the scripted
// flag or whether a match is saved change. Both keys of one change go to the store in one frame's
// commit. At load the turn is laid over the record it was written with; a record stored without a turn
// loads as it is.
//
// A stored record is outside input: ReadSavedMatch checks it completely before anything of it reaches
// the dice or the cards.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dice/DiceFaces.h"
#include "dice/ScoreCard.h"
#include "engine/Json.h"
#include "foundation/Variables.h"
#include "match/PlayerBase.h"

namespace kestro {

class ScoreCalculationBase;

struct DiceGameData {
    int32_t v = 0;  // the face, 0 (blank) to 6
    bool operator==(const DiceGameData&) const = default;
};

struct MatchData {
    std::vector<DiceGameData> d;  // empty: no saved match
    int32_t cr = 0;
    std::string ps;
    int32_t cp = 0;
    bool isScriptedMatch = false;

    bool HasMatch() const { return !d.empty(); }
};

// Members in the record's order; a missing member keeps its default, a member of the wrong type (or a
// number that is no whole 32-bit number) fails the whole record.
void to_json(engine::OrderedJson& j, const DiceGameData& die);
void from_json(const engine::OrderedJson& j, DiceGameData& die);
void to_json(engine::OrderedJson& j, const MatchData& match);
void from_json(const engine::OrderedJson& j, MatchData& match);

// The record's text: the compact field-ordered JSON of CustomSerializer_JSON, written by hand because a
// match is saved after every roll and the general writer spends most of its time escaping "ps".
struct CustomSerializer_MatchData {
    static std::string Serialize(const MatchData& match);
    static MatchData Deserialize(std::string_view text) {
        return CustomSerializer_JSON<MatchData>::Deserialize(text);
    }
};

// What a roll changes, stored beside the record under a key of its own:
//
//   {"d":[{"v":3},{"v":3},{"v":5},{"v":1},{"v":6}],"cr":2,"cp":0,"psHash":"8c3f0a9b6e21d457"}
//
// "psHash" is the fingerprint of the players text of the record it was written with, so a turn is only
// ever laid over the cards it was played on.
struct MatchTurnData {
    std::vector<DiceGameData> d;
    int32_t cr = 0;
    int32_t cp = 0;
    std::string psHash;

    bool operator==(const MatchTurnData&) const = default;
};

void to_json(engine::OrderedJson& j, const MatchTurnData& turn);
void from_json(const engine::OrderedJson& j, MatchTurnData& turn);

// The turn's text, the compact field-ordered JSON of CustomSerializer_JSON, written by hand: it is
// written after every roll.
struct CustomSerializer_MatchTurnData {
    static std::string Serialize(const MatchTurnData& turn);
    static MatchTurnData Deserialize(std::string_view text) {
        return CustomSerializer_JSON<MatchTurnData>::Deserialize(text);
    }
};

// The fingerprint of a players text: 64-bit FNV-1a as 16 hexadecimal digits.
std::string PlayersTextFingerprint(std::string_view playersText);
// The turn of `match`, fingerprinted with `psHash` (the fingerprint of its players text).
MatchTurnData TurnOf(const MatchData& match, std::string psHash);
// Lays a stored turn over a record that holds a match: its dice, roll count and player replace the
// record's when the turn was written with the record's players text and holds dice. Otherwise false,
// `match` unchanged, with the reason in `why`. What the turn brings is checked with the rest of the
// record by ReadSavedMatch.
bool LayTurnOver(const MatchTurnData& turn, MatchData& match, std::string* why = nullptr);

// The record as the store holds it: its own key's text, with the turn key's text (when not empty) laid
// over it as the load lays it. Throws SerializationError for a record text that does not read; a turn
// that does not read or does not belong is left out, its reason in `why`.
MatchData ReadStoredRecord(std::string_view recordText, std::string_view turnText,
                           std::string* why = nullptr);

class MatchTurnVariable;

// The persisted record of one mode. Its value is always the whole record; with a turn key set, a change
// of the dice, roll count or player alone leaves the record's key as it is and goes to the turn's.
class MatchDataVariable : public ReactiveVariable_CustomSerialized<MatchData, CustomSerializer_MatchData> {
  public:
    Optional<MatchTurnVariable> _turn{"_turn"};

    // A change made through MutableValue: marked for the storage and heard in the next drain, as a
    // SetValue, without copying the players text.
    void ValueChanged();
    // True only when what the record's key holds must change: the cards, the scripted flag, or whether
    // a match is saved (or the record's key was never written nor loaded).
    bool isDirty() const override;
    void Serialize() override;
    void SetDefaultValue() override;
    // The fingerprint of the current players text, worked out once per text.
    const std::string& PlayersFingerprint() const;
    // The record with a turn the store held laid over it.
    void LoadTurn(MatchData match);
    // The record's key holds the current dice, roll count and player itself.
    bool HoldsCurrentTurn() const;

  protected:
    bool ReadSerialized() override;

  private:
    // What the record's key holds (every member set by NoteStored).
    struct StoredPart {
        std::string ps;
        bool isScriptedMatch;
        bool hasMatch;
        std::vector<DiceGameData> d;
        int32_t cr;
        int32_t cp;
    };
    std::optional<StoredPart> stored_;
    void NoteStored(const MatchData& match);
    mutable std::string fingerprintedPs_;
    mutable std::string fingerprint_;
    mutable bool fingerprinted_ = false;
};

// The turn key of a record: its text is the record's turn, written whenever that turn differs from what
// the keys hold (a match's first save, which writes the record's key, leaves it alone). At load it lays
// what it holds over the record; a turn that belongs to another record is logged on "Kestro" and left
// out, so the record stands as its own key stored it.
class MatchTurnVariable : public VariableBase {
  public:
    Required<MatchDataVariable> _record{"_record"};

    // The record's turn differs from what the key holds.
    bool isDirty() const override;
    std::string Serialized_Save() override;
    void Serialize() override;
    void SetDefaultValue() override;
    std::string GetSerializedDefaultValue() const override { return ""; }
    // The record's turn, as it would be written.
    std::string DisplayValue() const override;
    std::string DisplayDefaultValue() const override { return ""; }
    // What the key held when loaded or last written; nullopt when nothing (or nothing readable).
    const std::optional<MatchTurnData>& Stored() const { return stored_; }

  protected:
    bool ReadSerialized() override;

  private:
    MatchTurnData Current() const;
    std::optional<MatchTurnData> stored_;
};

// The players text: a JSON array with one object per player, members "playerPhoto", "playerName",
// "playerScoreCard" in that order; the card is {"ScoreData":{<key text>:<value>,...}} in slot order.
std::string WritePlayersText(const std::vector<PlayerBase>& players);
// One player's object of that array, as the array holds it.
std::string WritePlayerText(const PlayerBase& player);

// The players text of a running match, rewritten only for the players whose name, photo or card changed
// since the last call: between two commits only the dice change, so most saves reuse the text whole.
class PlayersTextCache {
  public:
    const std::string& Text(const std::vector<PlayerBase>& players);

  private:
    struct Entry {
        bool written = false;
        std::string name;
        bool photo = false;  // the text holds only a photo's size
        int photoWidth = 0, photoHeight = 0;
        std::vector<std::pair<DiceCombinationData, int>> slots;
        std::string text;
    };
    static bool Shows(const Entry& entry, const PlayerBase& player);
    std::vector<Entry> entries_;
    std::string text_;
};

// A record that passed every check, ready to be placed into a match.
struct RestorableMatch {
    DiceFaces faces{};
    int roll = 0;
    int currentPlayer = 0;
    std::vector<ScoreCard> cards;  // in player order
    bool isScriptedMatch = false;
};

// The highest value a slot of each category may hold, indexed by category; a stored cell above it was
// never written by a match.
struct ScoreLimits {
    std::array<int, kDiceCombinationTypeCount> highest{};

    // What the card's rules can score: each category's best over every throw of the dice, and at least
    // the five-of-a-kind score, which a repeated five of a kind writes into any slot. The bonus slot
    // holds at most the section bonus.
    static ScoreLimits Of(const std::vector<ScoreCalculationBase*>& rules, int sectionBonus);
    // The limits of the shipped card (every category 50, the bonus 35), for readers without the rules.
    static ScoreLimits Standard();
    bool operator==(const ScoreLimits&) const = default;
};

// Checks a record and reads its cards: five dice with faces 0 to 6, a roll count from 0 to `maxRoll`,
// a players text that is a list of cards with known slot keys (the fourteen slots of column 0 at least,
// the same slots on every card, values -1 (empty) or 0 to the category's limit), and a current player
// among them. Nullopt with the reason in `why` when any check fails or the record holds no match.
std::optional<RestorableMatch> ReadSavedMatch(const MatchData& data, int maxRoll, const ScoreLimits& limits,
                                              std::string* why = nullptr);
// The same against the shipped card's limits.
std::optional<RestorableMatch> ReadSavedMatch(const MatchData& data, int maxRoll, std::string* why = nullptr);

// Whether two cards hold the same slots (values aside).
bool HaveSameSlots(const ScoreCard& a, const ScoreCard& b);

}  // namespace kestro
