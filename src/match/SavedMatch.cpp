/*
 * Turns an unfinished match into two JSON texts, the whole record and a small turn, and reads them
 * back under checks. Writing goes through hand-built fast paths that must give the same members in
 * the same order as the to_json functions they fall back on. The record variable and the turn
 * variable share one value, held by the record; each remembers what its own key last held and
 * compares against that to tell whether it must be written. On load either key may be read first,
 * and a turn is laid over the record only if its hash fits the players text. ReadSavedMatch is the
 * last step, turning the raw numbers into a match that can be restored.
 */
#include "match/SavedMatch.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

#include "dice/ScoreCalculationBase.h"
#include "engine/EngineLog.h"
#include "foundation/GameContext.h"
#include "match/GameModeTriples.h"

namespace kestro {

namespace {

// A present member must be an integer in the 32-bit range: a stored number is never cast blindly.
void ReadInt(const engine::OrderedJson& object, const char* name, int32_t& out) {
    // An absent member leaves `out` as it was, so callers start from a default-constructed object.
    auto it = object.find(name);
    if (it == object.end()) return;
    std::string why;
    auto value = engine::JsonToInteger<int32_t>(*it, &why);
    if (!value) throw std::invalid_argument(std::string("\"") + name + "\": " + why);
    out = *value;
}

// "d": absent or null is no dice; anything but a list of dice fails the whole text.
std::vector<DiceGameData> ReadDice(const engine::OrderedJson& object) {
    std::vector<DiceGameData> dice;
    if (auto it = object.find("d"); it != object.end() && !it->is_null()) {
        if (!it->is_array()) throw std::invalid_argument("\"d\" is not an array");
        // Each die goes through its own from_json, so an entry that is no object throws, while an
        // object without "v" becomes face 0. Neither the number of dice nor the range of a face is
        // checked here; ReadSavedMatch does that.
        for (const auto& die : *it) dice.push_back(die.get<DiceGameData>());
    }
    return dice;
}

void AppendInt(std::string& out, int32_t value) {
    // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion cannot run out
    // of room. to_chars writes no terminator, which is why the length comes from the end pointer.
    char digits[12];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, size_t(end - digits));
}

// Opens the object and leaves it open: callers go on with a comma and the next member, and close
// the brace themselves.
void AppendDice(std::string& out, const std::vector<DiceGameData>& dice) {
    out += "{\"d\":[";
    for (size_t i = 0; i < dice.size(); ++i) {
        if (i) out += ',';
        out += "{\"v\":";
        AppendInt(out, dice[i].v);
        out += '}';
    }
    out += ']';
}

// Always returns false, so a failed check can record its reason and leave in one statement;
// callers that want no reason pass null.
bool Fail(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return false;
}

// Reads one card of the players text; false (with the reason) for anything but known slots.
bool ReadCard(const engine::OrderedJson& entry, const ScoreLimits& limits, ScoreCard& card,
              std::string* why) {
    // The name and the photo are not looked at, since a restore takes only the cards from this
    // text.
    if (!entry.is_object()) return Fail(why, "a player is not an object");
    auto cardIt = entry.find("playerScoreCard");
    if (cardIt == entry.end() || !cardIt->is_object()) return Fail(why, "a player has no score card");
    auto dataIt = cardIt->find("ScoreData");
    if (dataIt == cardIt->end() || !dataIt->is_object()) return Fail(why, "a score card has no slots");
    card.ScoreData.clear();
    for (auto it = dataIt->begin(); it != dataIt->end(); ++it) {
        // A key can parse and still name a category or column that does not exist. The range test
        // has to come before the category is used as an index into the limits below.
        auto key = DiceCombinationData::TryParse(it.key());
        if (!key || key->Type() < 0 || key->Type() >= kDiceCombinationTypeCount ||
            key->combinationIndex < 0 || key->combinationIndex >= GameModeTriples::kColumns)
            return Fail(why, "unknown slot key " + engine::QuoteForLog(it.key()));
        // Without this test a second member for the same slot would silently replace the first
        // one's value.
        if (card.ScoreData.contains(*key)) return Fail(why, "slot " + key->ToString() + " is listed twice");
        std::string refused;
        auto value = engine::JsonToInteger<int32_t>(it.value(), &refused);
        if (!value) return Fail(why, "slot " + key->ToString() + ": " + refused);
        const int highest = limits.highest[size_t(key->Type())];
        // kEmpty is the one negative value let through. With a bonus limit of 35, the bonus slot
        // accepts -1 and 0 to 35, and refuses -2 and 36.
        if (*value != ScoreCard::kEmpty && (*value < 0 || *value > highest))
            return Fail(why, "slot " + key->ToString() + " holds " + std::to_string(*value) +
                                 ", outside 0 to " + std::to_string(highest));
        card.ScoreData[*key] = *value;
    }
    // Only column 0 is compulsory, as cards of one column and of several are both valid here.
    // Whether the further columns agree between players is left to HaveSameSlots.
    for (int t = 0; t < kDiceCombinationTypeCount; ++t)
        if (!card.ScoreData.contains(DiceCombinationData(t, 0)))
            return Fail(why, "a score card lacks slot " + DiceCombinationData(t, 0).ToString());
    return true;
}

}  // namespace

bool HaveSameSlots(const ScoreCard& a, const ScoreCard& b) {
    // Keys are unique within a card, so with equal sizes it is enough to look in one direction: if
    // every key of `a` is in `b`, then `b` has no room for another.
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

namespace {
engine::OrderedJson DiceJson(const std::vector<DiceGameData>& dice) {
    engine::OrderedJson list = engine::OrderedJson::array();
    for (const DiceGameData& die : dice) list.push_back(engine::OrderedJson(die));
    return list;
}
}  // namespace

// The ordered JSON keeps members as they are inserted, so this order has to stay the same as in
// CustomSerializer_MatchData::Serialize, which falls back on this function.
void to_json(engine::OrderedJson& j, const MatchData& match) {
    j = engine::OrderedJson::object();
    j["d"] = DiceJson(match.d);
    j["cr"] = match.cr;
    j["ps"] = match.ps;
    j["cp"] = match.cp;
    j["isScriptedMatch"] = match.isScriptedMatch;
}

std::string CustomSerializer_MatchData::Serialize(const MatchData& match) {
    std::string out;
    // The extra quarter makes room for escapes: "ps" is itself JSON, and each of its quotes takes
    // two characters inside the outer text. It is an estimate only; the string still grows when it
    // is too small.
    out.reserve(match.ps.size() + match.ps.size() / 4 + 96);
    AppendDice(out, match.d);
    out += ",\"cr\":";
    AppendInt(out, match.cr);
    out += ",\"ps\":";
    // Texts beyond plain ASCII go through the general writer, which also mends broken UTF-8.
    if (!engine::AppendAsciiJsonString(out, match.ps))
        return CustomSerializer_JSON<MatchData>::Serialize(match);
    out += ",\"cp\":";
    AppendInt(out, match.cp);
    out += ",\"isScriptedMatch\":";
    out += match.isScriptedMatch ? "true" : "false";
    out += '}';
    return out;
}

void from_json(const engine::OrderedJson& j, MatchData& match) {
    if (!j.is_object()) throw std::invalid_argument("the saved match is not an object");
    // Resetting first keeps values of an earlier match from surviving where the text lacks a
    // member.
    match = MatchData{};
    match.d = ReadDice(j);
    ReadInt(j, "cr", match.cr);
    if (auto it = j.find("ps"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) throw std::invalid_argument("\"ps\" is not a text");
        match.ps = it->get<std::string>();
    }
    ReadInt(j, "cp", match.cp);
    // Unlike "d" and "ps", a null here is not taken as absent and fails the record.
    if (auto it = j.find("isScriptedMatch"); it != j.end()) {
        if (!it->is_boolean()) throw std::invalid_argument("\"isScriptedMatch\" is not a boolean");
        match.isScriptedMatch = it->get<bool>();
    }
}

namespace {

engine::OrderedJson PlayerJson(const PlayerBase& player) {
    engine::OrderedJson slots = engine::OrderedJson::object();
    for (const auto& [key, value] : player.playerScoreCard.ScoreData) slots[key.ToString()] = value;
    engine::OrderedJson entry = engine::OrderedJson::object();
    // No reader uses the photo; its size is enough to tell one was shown.
    if (player.playerPhoto)
        entry["playerPhoto"] = {{"width", player.playerPhoto->width}, {"height", player.playerPhoto->height}};
    else
        entry["playerPhoto"] = nullptr;
    entry["playerName"] = player.playerName;
    entry["playerScoreCard"] = {{"ScoreData", std::move(slots)}};
    return entry;
}

// A slot's key text as a quoted member name; the keys of the shipped cards are escaped once.
void AppendKeyText(std::string& out, const DiceCombinationData& key) {
    // The table is filled on the first call and indexed by category times kColumns plus column, so
    // the keys of one category lie side by side. The range test below keeps other keys out of the
    // table; they are escaped on each call instead.
    constexpr int kColumns = GameModeTriples::kColumns;
    static const std::array<std::string, size_t(kDiceCombinationTypeCount * kColumns)> texts = [] {
        std::array<std::string, size_t(kDiceCombinationTypeCount * kColumns)> all;
        for (int t = 0; t < kDiceCombinationTypeCount; ++t)
            for (int c = 0; c < kColumns; ++c)
                engine::AppendAsciiJsonString(all[size_t(t * kColumns + c)],
                                              DiceCombinationData(t, c).ToString());
        return all;
    }();
    if (key.Type() >= 0 && key.Type() < kDiceCombinationTypeCount && key.combinationIndex >= 0 &&
        key.combinationIndex < kColumns)
        out += texts[size_t(key.Type() * kColumns + key.combinationIndex)];
    else
        engine::AppendAsciiJsonString(out, key.ToString());
}

// The general writer's text of one player, built by hand; false for a name beyond plain ASCII.
bool AppendPlayerText(std::string& out, const PlayerBase& player) {
    // Members and their order must match PlayerJson, as a reader may get either text. On false,
    // `out` is left with a half-written player and has to be thrown away.
    out += "{\"playerPhoto\":";
    if (player.playerPhoto) {
        out += "{\"width\":";
        AppendInt(out, int32_t(player.playerPhoto->width));
        out += ",\"height\":";
        AppendInt(out, int32_t(player.playerPhoto->height));
        out += '}';
    } else {
        out += "null";
    }
    out += ",\"playerName\":";
    if (!engine::AppendAsciiJsonString(out, player.playerName)) return false;
    out += ",\"playerScoreCard\":{\"ScoreData\":{";
    bool first = true;
    for (const auto& [key, value] : player.playerScoreCard.ScoreData) {
        if (!first) out += ',';
        first = false;
        AppendKeyText(out, key);
        out += ':';
        AppendInt(out, value);
    }
    // Closes the slots, the card and the player, in that order.
    out += "}}}";
    return true;
}

}  // namespace

std::string WritePlayerText(const PlayerBase& player) {
    // Texts beyond plain ASCII go through the general writer, which also mends broken UTF-8.
    std::string out;
    out.reserve(64 + player.playerScoreCard.ScoreData.size() * 52);
    if (AppendPlayerText(out, player)) return out;
    // The partial text is dropped and the player is written again from the start.
    return engine::DumpCompact(PlayerJson(player));
}

std::string WritePlayersText(const std::vector<PlayerBase>& players) {
    // A compact array is its compact entries between brackets, so each player is written on its own.
    std::string out = "[";
    for (size_t p = 0; p < players.size(); ++p) {
        if (p) out += ',';
        out += WritePlayerText(players[p]);
    }
    out += ']';
    return out;
}

// Tells whether the entry's text would come out the same for this player. Only the photo's
// presence and size count, so a different picture of equal size keeps the text.
bool PlayersTextCache::Shows(const Entry& entry, const PlayerBase& player) {
    const engine::ImageData* photo = player.playerPhoto.get();
    if (!entry.written || entry.name != player.playerName || entry.photo != (photo != nullptr)) return false;
    if (photo && (entry.photoWidth != photo->width || entry.photoHeight != photo->height)) return false;
    const auto& slots = player.playerScoreCard.ScoreData;
    // The sizes are compared first because this form of std::equal reads as many elements from the
    // second range as the first one has, and would run past the end of a shorter card.
    return entry.slots.size() == slots.size() &&
           std::equal(entry.slots.begin(), entry.slots.end(), slots.begin());
}

const std::string& PlayersTextCache::Text(const std::vector<PlayerBase>& players) {
    // A text once built is at least "[]", so an empty one means this is the first call. The count
    // is compared separately because removing the last player leaves the remaining entries
    // matching while the joined text is out of date.
    bool changed = text_.empty() || entries_.size() != players.size();
    // Added entries start with `written` false, so Shows refuses them and they get their text
    // below.
    entries_.resize(players.size());
    for (size_t p = 0; p < players.size(); ++p) {
        Entry& entry = entries_[p];
        const PlayerBase& player = players[p];
        if (Shows(entry, player)) continue;
        entry.written = true;
        entry.name = player.playerName;
        entry.photo = player.playerPhoto != nullptr;
        entry.photoWidth = entry.photo ? player.playerPhoto->width : 0;
        entry.photoHeight = entry.photo ? player.playerPhoto->height : 0;
        entry.slots.assign(player.playerScoreCard.ScoreData.begin(), player.playerScoreCard.ScoreData.end());
        entry.text = WritePlayerText(player);
        changed = true;
    }
    // After a commit that changed one card of two, one player is rewritten and both texts are
    // joined again; after a plain roll neither happens.
    if (changed) {
        text_ = "[";
        for (size_t p = 0; p < entries_.size(); ++p) {
            if (p) text_ += ',';
            text_ += entries_[p].text;
        }
        text_ += ']';
    }
    // The reference is to the cache's own text, so a later call may change what it shows.
    return text_;
}

// ---------------------------------------------------------------------------------------------------
// The turn

void to_json(engine::OrderedJson& j, const MatchTurnData& turn) {
    // Same order as CustomSerializer_MatchTurnData::Serialize, which falls back on this function.
    j = engine::OrderedJson::object();
    j["d"] = DiceJson(turn.d);
    j["cr"] = turn.cr;
    j["cp"] = turn.cp;
    j["psHash"] = turn.psHash;
}

void from_json(const engine::OrderedJson& j, MatchTurnData& turn) {
    if (!j.is_object()) throw std::invalid_argument("the saved turn is not an object");
    turn = MatchTurnData{};
    turn.d = ReadDice(j);
    ReadInt(j, "cr", turn.cr);
    ReadInt(j, "cp", turn.cp);
    // A turn without a hash keeps an empty one. That equals no fingerprint, which always has 16
    // digits, so LayTurnOver will refuse the turn.
    if (auto it = j.find("psHash"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) throw std::invalid_argument("\"psHash\" is not a text");
        turn.psHash = it->get<std::string>();
    }
}

std::string CustomSerializer_MatchTurnData::Serialize(const MatchTurnData& turn) {
    std::string out;
    out.reserve(96 + turn.psHash.size());
    AppendDice(out, turn.d);
    out += ",\"cr\":";
    AppendInt(out, turn.cr);
    out += ",\"cp\":";
    AppendInt(out, turn.cp);
    out += ",\"psHash\":";
    if (!engine::AppendAsciiJsonString(out, turn.psHash))
        return CustomSerializer_JSON<MatchTurnData>::Serialize(turn);
    out += '}';
    return out;
}

std::string PlayersTextFingerprint(std::string_view playersText) {
    uint64_t h = 14695981039346656037ull;
    // Bytes are taken as unsigned: a negative char would be widened with its sign and flip the
    // upper bits of the hash too. The multiplication is meant to wrap at 64 bits. Stored turns
    // carry this hash, so a change to it would make them all fail to match their records.
    for (unsigned char c : playersText) {
        h ^= c;
        h *= 1099511628211ull;
    }
    static const char* kHex = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the right, lowest four bits last, so small values keep their leading zeros and
    // the length stays at 16.
    for (int i = 15; i >= 0; --i, h >>= 4) out[size_t(i)] = kHex[h & 0xF];
    return out;
}

MatchTurnData TurnOf(const MatchData& match, std::string psHash) {
    MatchTurnData turn;
    turn.d = match.d;
    turn.cr = match.cr;
    turn.cp = match.cp;
    turn.psHash = std::move(psHash);
    return turn;
}

// All tests come before the first assignment, which is what leaves `match` untouched on failure. A
// turn of three dice passes here and is refused later by ReadSavedMatch.
bool LayTurnOver(const MatchTurnData& turn, MatchData& match, std::string* why) {
    if (!match.HasMatch()) return Fail(why, "the record holds no match");
    if (turn.d.empty()) return Fail(why, "the turn holds no dice");
    if (turn.psHash != PlayersTextFingerprint(match.ps))
        return Fail(why, "the turn was played on other cards");
    match.d = turn.d;
    match.cr = turn.cr;
    match.cp = turn.cp;
    return true;
}

MatchData ReadStoredRecord(std::string_view recordText, std::string_view turnText, std::string* why) {
    // Stands outside the try block on purpose: an unreadable record has to reach the caller, while
    // an unreadable turn only costs the turn.
    MatchData match = CustomSerializer_MatchData::Deserialize(recordText);
    if (turnText.empty() || !match.HasMatch()) return match;
    try {
        // The result can be ignored, because a refused turn leaves the record as its own key
        // stored it and has already given its reason.
        LayTurnOver(CustomSerializer_MatchTurnData::Deserialize(turnText), match, why);
    } catch (const std::exception& e) {
        Fail(why, std::string("the turn does not read: ") + e.what());
    }
    return match;
}

// ---------------------------------------------------------------------------------------------------
// The record's variables

void MatchDataVariable::ValueChanged() {
    _isDirty = true;
    QueueNotification();
}

bool MatchDataVariable::isDirty() const {
    if (!_isDirty) return false;
    // Without a turn key the record is the only place for the dice, and without a stored part
    // there is nothing to compare with, so in both cases a marked change is enough to write.
    if (!_turn || !stored_) return true;
    // A roll that takes "cr" from 1 to 2 and changes the dice leaves all three of these equal, so
    // the large text is not rewritten. A commit changes "ps", and a deletion empties the dice and
    // so flips HasMatch; both make the record dirty.
    return _value.HasMatch() != stored_->hasMatch || _value.isScriptedMatch != stored_->isScriptedMatch ||
           _value.ps != stored_->ps;
}

void MatchDataVariable::NoteStored(const MatchData& match) {
    if (!stored_) stored_.emplace();
    stored_->ps = match.ps;
    stored_->isScriptedMatch = match.isScriptedMatch;
    stored_->hasMatch = match.HasMatch();
    stored_->d = match.d;
    stored_->cr = match.cr;
    stored_->cp = match.cp;
}

bool MatchDataVariable::HoldsCurrentTurn() const {
    // False as well when nothing has been stored or loaded yet.
    return stored_ && stored_->d == _value.d && stored_->cr == _value.cr && stored_->cp == _value.cp;
}

void MatchDataVariable::Serialize() {
    ReactiveVariable_CustomSerialized::Serialize();
    // From here on isDirty and HoldsCurrentTurn measure against the value just written.
    NoteStored(_value);
}

bool MatchDataVariable::ReadSerialized() {
    if (_serialized.empty()) return false;  // an empty text counts as absent
    const std::string text = _serialized;
    try {
        MatchData match = CustomSerializer_MatchData::Deserialize(text);
        // Must come before the turn is laid over: the stored part describes the record's own key.
        // Noted afterwards, it would claim dice that only the turn's key holds.
        NoteStored(match);
        // The turn key may have been read first; what belongs to another record is reported by the turn.
        if (_turn && _turn->Stored() && match.HasMatch()) LayTurnOver(*_turn->Stored(), match);
        // Assigned last, so a text that throws on the way leaves the current value alone.
        _value = std::move(match);
        return true;
    } catch (const std::exception& e) {
        FailLoad(text, ExceptionInfo::From(e));
        return false;
    }
}

void MatchDataVariable::SetDefaultValue() {
    ReactiveVariable_CustomSerialized::SetDefaultValue();
    // With no stored part left, the next change counts as dirty whatever it touches.
    stored_.reset();
}

const std::string& MatchDataVariable::PlayersFingerprint() const {
    // The flag is needed besides the comparison: before the first call an empty players text would
    // equal the empty remembered one and an unset fingerprint would be returned.
    if (!fingerprinted_ || fingerprintedPs_ != _value.ps) {
        fingerprint_ = PlayersTextFingerprint(_value.ps);
        fingerprintedPs_ = _value.ps;
        fingerprinted_ = true;
    }
    return fingerprint_;
}

void MatchDataVariable::LoadTurn(MatchData match) {
    SetValue(std::move(match));
    // Has to follow SetValue, which marks the variable as changed. The stored part is left alone,
    // since the record's own key still holds its older turn.
    _isDirty = false;  // the store holds it
}

MatchTurnData MatchTurnVariable::Current() const {
    // The turn variable has no value of its own; it is derived from the record each time it is
    // asked for.
    return TurnOf(_record->Value(), _record->PlayersFingerprint());
}

bool MatchTurnVariable::isDirty() const {
    const MatchData& match = _record->Value();
    // With nothing under the turn's key, the record's own key speaks for the turn until it moves on.
    if (!stored_) return match.HasMatch() && !_record->HoldsCurrentTurn();
    // The hash is compared too, because a changed card makes the stored turn unusable even when
    // dice, count and player are the same. Without it the next load would refuse that turn. A
    // deleted match differs through its empty dice.
    return stored_->cr != match.cr || stored_->cp != match.cp || stored_->d != match.d ||
           stored_->psHash != _record->PlayersFingerprint();
}

std::string MatchTurnVariable::Serialized_Save() {
    // The text is made before the event is raised, so listeners find the new one.
    Serialize();
    onSave.Raise();
    return _serialized;
}

void MatchTurnVariable::Serialize() {
    _isDirty = false;
    // The text is written from the remembered turn, so what isDirty compares with and what the key
    // holds cannot differ.
    stored_ = Current();
    _serialized = CustomSerializer_MatchTurnData::Serialize(*stored_);
}

bool MatchTurnVariable::ReadSerialized() {
    // Cleared first, so an empty or unreadable text does not leave an earlier turn behind.
    stored_.reset();
    if (_serialized.empty()) return false;
    const std::string text = _serialized;
    try {
        stored_ = CustomSerializer_MatchTurnData::Deserialize(text);
    } catch (const std::exception& e) {
        FailLoad(text, ExceptionInfo::From(e));
        return false;
    }
    // This also covers the turn's key being read before the record's: the turn stays in `stored_`,
    // and the record picks it up through Stored() when it is read itself.
    if (!_record->Value().HasMatch()) return true;  // a deleted match stays deleted
    // A copy, because LayTurnOver changes its argument in place and the record should take the
    // result only through LoadTurn.
    MatchData match = _record->Value();
    std::string why;
    if (LayTurnOver(*stored_, match, &why)) {
        _record->LoadTurn(std::move(match));
    } else if (IsRegistered()) {
        Context().logging.Kestro().Log("The saved turn " + key + " does not belong to its record (" + why +
                                           "); the record's own dice, roll count and player are kept",
                                       LogSeverity::Error);
    }
    // A turn that was refused still counts as read. It stays in `stored_`, where its hash or its
    // empty dice differ from the record's, so isDirty reports true and the key is due to be
    // rewritten.
    return true;
}

void MatchTurnVariable::SetDefaultValue() {
    stored_.reset();
    _serialized.clear();
}

std::string MatchTurnVariable::DisplayValue() const {
    return CustomSerializer_MatchTurnData::Serialize(Current());
}

ScoreLimits ScoreLimits::Of(const std::vector<ScoreCalculationBase*>& rules, int sectionBonus) {
    ScoreLimits limits;
    limits.highest.fill(ScoreCard::kFiveOfAKindScore);
    // A negative section bonus is taken as 0, which still lets the bonus slot hold 0 or stay
    // empty.
    limits.highest[size_t(DiceCombinationType::Bonus)] = std::max(0, sectionBonus);
    // Every throw, blank faces included: a rule may be asked before the first roll of a turn.
    DiceFaces faces{};
    // Each code is a five-digit number in base 7, the first die being its lowest digit. Code 9 is
    // 2 + 1 * 7 and gives the faces 2, 1, 0, 0, 0. That makes 16807 throws, each put to every
    // rule, so the result is worth keeping.
    for (int code = 0; code < 7 * 7 * 7 * 7 * 7; ++code) {
        for (int i = 0, rest = code; i < kDiceCount; ++i, rest /= 7) faces[size_t(i)] = rest % 7;
        for (const ScoreCalculationBase* rule : rules) {
            if (!rule) continue;
            // The bonus is skipped because its limit comes from the section bonus and not from a
            // throw. Categories outside the table are skipped so that they cannot index past it.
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
    // Checks run from the plain numbers to the players text, and the first failure ends the
    // reading, so a caller never sees a partly filled result.
    if (!data.HasMatch()) {
        Fail(why, "no saved match");
        return std::nullopt;
    }
    RestorableMatch out;
    // `out.faces` has a fixed size, so the count has to be right before the loop below writes into
    // it by index.
    if (data.d.size() != size_t(kDiceCount)) {
        Fail(why, "the record holds " + std::to_string(data.d.size()) + " dice instead of 5");
        return std::nullopt;
    }
    for (size_t i = 0; i < data.d.size(); ++i) {
        const int face = data.d[i].v;
        // Face 0 is valid, as a match saved between two turns has blank dice; for the same reason
        // a roll count of 0 passes below.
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
    // A text can parse and still be refused, such as a single object or an empty list; the message
    // then carries no parser error.
    if (!players || !players->is_array() || players->empty()) {
        Fail(why, "the players text is not a list of players" + (error.empty() ? "" : ": " + error));
        return std::nullopt;
    }
    for (const auto& entry : *players) {
        ScoreCard card;
        if (!ReadCard(entry, limits, card, why)) return std::nullopt;
        // Comparing with the first card is enough, since cards that share its slots share them
        // with each other. The first card itself has nothing to be compared with.
        if (!out.cards.empty() && !HaveSameSlots(out.cards.front(), card)) {
            Fail(why, "the players' score cards hold different slots");
            return std::nullopt;
        }
        out.cards.push_back(std::move(card));
    }
    // Can only be checked once the cards are counted: with two cards, players 0 and 1 pass and 2
    // is refused.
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
