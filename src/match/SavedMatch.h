#pragma once
// The saved record of an unfinished match, one per savable game mode, and its checked reading.
//
//   {"d":[{"v":3},{"v":3},{"v":5},{"v":1},{"v":6}],"cr":2,"ps":"[...]","cp":0,"isScriptedMatch":false}
//
// "d" holds the five faces (0 = blank), "cr" the rolls made in the current turn, "ps" the players as a
// JSON text of their own, "cp" whose turn it is. An empty "d" means no saved match. The format binds
// every reader and must not change.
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

// The persisted record of one mode.
class MatchDataVariable : public ReactiveVariable_CustomSerialized<MatchData, CustomSerializer_MatchData> {};

// The players text: a JSON array with one object per player, members "playerPhoto", "playerName",
// "playerScoreCard" in that order; the card is {"ScoreData":{<key text>:<value>,...}} in slot order.
std::string WritePlayersText(const std::vector<PlayerBase>& players);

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
