#include "match/SavedMatch.h"

#include <algorithm>
#include <stdexcept>

#include "dice/ScoreCalculationBase.h"
#include "engine/EngineLog.h"
#include "match/GameModeTriples.h"

namespace kestro {

namespace {

// A present member must be an integer in the 32-bit range: a stored number is never cast blindly.
void ReadInt(const engine::OrderedJson& object, const char* name, int32_t& out) {
    auto it = object.find(name);
    if (it == object.end()) return;
    std::string why;
    auto value = engine::JsonToInteger<int32_t>(*it, &why);
    if (!value) throw std::invalid_argument(std::string("\"") + name + "\": " + why);
    out = *value;
}

bool Fail(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return false;
}

// Reads one card of the players text; false (with the reason) for anything but known slots.
bool ReadCard(const engine::OrderedJson& entry, const ScoreLimits& limits, ScoreCard& card,
              std::string* why) {
    if (!entry.is_object()) return Fail(why, "a player is not an object");
    auto cardIt = entry.find("playerScoreCard");
    if (cardIt == entry.end() || !cardIt->is_object()) return Fail(why, "a player has no score card");
    auto dataIt = cardIt->find("ScoreData");
    if (dataIt == cardIt->end() || !dataIt->is_object()) return Fail(why, "a score card has no slots");
    card.ScoreData.clear();
    for (auto it = dataIt->begin(); it != dataIt->end(); ++it) {
        auto key = DiceCombinationData::TryParse(it.key());
        if (!key || key->Type() < 0 || key->Type() >= kDiceCombinationTypeCount ||
            key->combinationIndex < 0 || key->combinationIndex >= GameModeTriples::kColumns)
            return Fail(why, "unknown slot key " + engine::QuoteForLog(it.key()));
        if (card.ScoreData.contains(*key)) return Fail(why, "slot " + key->ToString() + " is listed twice");
        std::string refused;
        auto value = engine::JsonToInteger<int32_t>(it.value(), &refused);
        if (!value) return Fail(why, "slot " + key->ToString() + ": " + refused);
        const int highest = limits.highest[size_t(key->Type())];
        if (*value != ScoreCard::kEmpty && (*value < 0 || *value > highest))
            return Fail(why, "slot " + key->ToString() + " holds " + std::to_string(*value) +
                                 ", outside 0 to " + std::to_string(highest));
        card.ScoreData[*key] = *value;
    }
    for (int t = 0; t < kDiceCombinationTypeCount; ++t)
        if (!card.ScoreData.contains(DiceCombinationData(t, 0)))
            return Fail(why, "a score card lacks slot " + DiceCombinationData(t, 0).ToString());
    return true;
}

}  // namespace

bool HaveSameSlots(const ScoreCard& a, const ScoreCard& b) {
    if (a.ScoreData.size() != b.ScoreData.size()) return false;
    for (const auto& [key, value] : a.ScoreData)
        if (!b.ScoreData.contains(key)) return false;
    return true;
}

void to_json(engine::OrderedJson& j, const DiceGameData& die) {
    j = engine::OrderedJson::object();
    j["v"] = die.v;
}

void from_json(const engine::OrderedJson& j, DiceGameData& die) {
    if (!j.is_object()) throw std::invalid_argument("a die is not an object");
    ReadInt(j, "v", die.v);
}

void to_json(engine::OrderedJson& j, const MatchData& match) {
    j = engine::OrderedJson::object();
    j["d"] = engine::OrderedJson::array();
    for (const DiceGameData& die : match.d) j["d"].push_back(engine::OrderedJson(die));
    j["cr"] = match.cr;
    j["ps"] = match.ps;
    j["cp"] = match.cp;
    j["isScriptedMatch"] = match.isScriptedMatch;
}

std::string CustomSerializer_MatchData::Serialize(const MatchData& match) {
    std::string out;
    out.reserve(match.ps.size() + match.ps.size() / 4 + 96);
    out += "{\"d\":[";
    for (size_t i = 0; i < match.d.size(); ++i) {
        if (i) out += ',';
        out += "{\"v\":";
        out += std::to_string(match.d[i].v);
        out += '}';
    }
    out += "],\"cr\":";
    out += std::to_string(match.cr);
    out += ",\"ps\":";
    // Texts beyond plain ASCII go through the general writer, which also mends broken UTF-8.
    if (!engine::AppendAsciiJsonString(out, match.ps))
        return CustomSerializer_JSON<MatchData>::Serialize(match);
    out += ",\"cp\":";
    out += std::to_string(match.cp);
    out += ",\"isScriptedMatch\":";
    out += match.isScriptedMatch ? "true" : "false";
    out += '}';
    return out;
}

void from_json(const engine::OrderedJson& j, MatchData& match) {
    if (!j.is_object()) throw std::invalid_argument("the saved match is not an object");
    match = MatchData{};
    if (auto it = j.find("d"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw std::invalid_argument("\"d\" is not an array");
        for (const auto& die : *it) match.d.push_back(die.get<DiceGameData>());
    }
    ReadInt(j, "cr", match.cr);
    if (auto it = j.find("ps"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) throw std::invalid_argument("\"ps\" is not a text");
        match.ps = it->get<std::string>();
    }
    ReadInt(j, "cp", match.cp);
    if (auto it = j.find("isScriptedMatch"); it != j.end()) {
        if (!it->is_boolean()) throw std::invalid_argument("\"isScriptedMatch\" is not a boolean");
        match.isScriptedMatch = it->get<bool>();
    }
}

namespace {
std::string WritePlayersTextGeneral(const std::vector<PlayerBase>& players) {
    engine::OrderedJson list = engine::OrderedJson::array();
    for (const PlayerBase& player : players) {
        engine::OrderedJson slots = engine::OrderedJson::object();
        for (const auto& [key, value] : player.playerScoreCard.ScoreData) slots[key.ToString()] = value;
        engine::OrderedJson entry = engine::OrderedJson::object();
        // No reader uses the photo; its size is enough to tell one was shown.
        if (player.playerPhoto)
            entry["playerPhoto"] = {{"width", player.playerPhoto->width},
                                    {"height", player.playerPhoto->height}};
        else
            entry["playerPhoto"] = nullptr;
        entry["playerName"] = player.playerName;
        entry["playerScoreCard"] = {{"ScoreData", std::move(slots)}};
        list.push_back(std::move(entry));
    }
    return engine::DumpCompact(list);
}
}  // namespace

std::string WritePlayersText(const std::vector<PlayerBase>& players) {
    // The same text as the general writer's, built by hand: it is written at every change of a card.
    std::string out = "[";
    for (size_t p = 0; p < players.size(); ++p) {
        const PlayerBase& player = players[p];
        if (p) out += ',';
        out += "{\"playerPhoto\":";
        if (player.playerPhoto) {
            out += "{\"width\":" + std::to_string(player.playerPhoto->width) +
                   ",\"height\":" + std::to_string(player.playerPhoto->height) + "}";
        } else {
            out += "null";
        }
        out += ",\"playerName\":";
        if (!engine::AppendAsciiJsonString(out, player.playerName)) return WritePlayersTextGeneral(players);
        out += ",\"playerScoreCard\":{\"ScoreData\":{";
        bool first = true;
        for (const auto& [key, value] : player.playerScoreCard.ScoreData) {
            if (!first) out += ',';
            first = false;
            engine::AppendAsciiJsonString(out, key.ToString());
            out += ':';
            out += std::to_string(value);
        }
        out += "}}}";
    }
    out += ']';
    return out;
}

ScoreLimits ScoreLimits::Of(const std::vector<ScoreCalculationBase*>& rules, int sectionBonus) {
    ScoreLimits limits;
    limits.highest.fill(ScoreCard::kFiveOfAKindScore);
    limits.highest[size_t(DiceCombinationType::Bonus)] = std::max(0, sectionBonus);
    // Every throw, blank faces included: a rule may be asked before the first roll of a turn.
    DiceFaces faces{};
    for (int code = 0; code < 7 * 7 * 7 * 7 * 7; ++code) {
        for (int i = 0, rest = code; i < kDiceCount; ++i, rest /= 7) faces[size_t(i)] = rest % 7;
        for (const ScoreCalculationBase* rule : rules) {
            if (!rule) continue;
            const int type = rule->CategoryIndex();
            if (type < 0 || type >= kDiceCombinationTypeCount || type == int(DiceCombinationType::Bonus))
                continue;
            limits.highest[size_t(type)] =
                std::max(limits.highest[size_t(type)], rule->CalculateScore(faces));
        }
    }
    return limits;
}

ScoreLimits ScoreLimits::Standard() {
    ScoreLimits limits;
    limits.highest.fill(ScoreCard::kFiveOfAKindScore);
    limits.highest[size_t(DiceCombinationType::Bonus)] = 35;
    return limits;
}

std::optional<RestorableMatch> ReadSavedMatch(const MatchData& data, int maxRoll, std::string* why) {
    return ReadSavedMatch(data, maxRoll, ScoreLimits::Standard(), why);
}

std::optional<RestorableMatch> ReadSavedMatch(const MatchData& data, int maxRoll, const ScoreLimits& limits,
                                              std::string* why) {
    if (!data.HasMatch()) {
        Fail(why, "no saved match");
        return std::nullopt;
    }
    RestorableMatch out;
    if (data.d.size() != size_t(kDiceCount)) {
        Fail(why, "the record holds " + std::to_string(data.d.size()) + " dice instead of 5");
        return std::nullopt;
    }
    for (size_t i = 0; i < data.d.size(); ++i) {
        const int face = data.d[i].v;
        if (face < 0 || face > 6) {
            Fail(why, "die " + std::to_string(i) + " shows face " + std::to_string(face));
            return std::nullopt;
        }
        out.faces[i] = face;
    }
    if (data.cr < 0 || data.cr > maxRoll) {
        Fail(why,
             "the roll count " + std::to_string(data.cr) + " is outside 0 to " + std::to_string(maxRoll));
        return std::nullopt;
    }
    out.roll = data.cr;

    std::string error;
    auto players = engine::ParseOrderedJson(data.ps, &error);
    if (!players || !players->is_array() || players->empty()) {
        Fail(why, "the players text is not a list of players" + (error.empty() ? "" : ": " + error));
        return std::nullopt;
    }
    for (const auto& entry : *players) {
        ScoreCard card;
        if (!ReadCard(entry, limits, card, why)) return std::nullopt;
        if (!out.cards.empty() && !HaveSameSlots(out.cards.front(), card)) {
            Fail(why, "the players' score cards hold different slots");
            return std::nullopt;
        }
        out.cards.push_back(std::move(card));
    }
    if (data.cp < 0 || size_t(data.cp) >= out.cards.size()) {
        Fail(why, "the current player " + std::to_string(data.cp) + " is not among the " +
                      std::to_string(out.cards.size()) + " players");
        return std::nullopt;
    }
    out.currentPlayer = data.cp;
    out.isScriptedMatch = data.isScriptedMatch;
    return out;
}

}  // namespace kestro
