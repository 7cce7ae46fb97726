/*
 * Turns the dice catalogue between its JSON text and DiceCollectionData, and feeds remote texts
 * into the variable. Read does the parsing for Deserialize and for LoadOverride; ReadEntry handles
 * one skin and throws when its shape is wrong, which Read turns into a warning, whereas a fault in
 * the document itself is thrown to the caller. Sync passes the remote text on through ApplyRemote
 * to LoadOverride, which replaces the value after the whole text has been read.
 */
#include "economy/DiceCollectionData.h"

#include <stdexcept>

#include "engine/Json.h"
#include "foundation/GameContext.h"

namespace kestro {

namespace {

constexpr const char* kFlags[] = {"isTournamentDice", "isEpicRaceDice", "isJigsawDice", "isRetentionCalendar",
                                  "isSpecialGeneric"};

// Paired with kFlags by position, so a new flag goes into both lists at the same place. `i` must
// be below the size of kFlags.
bool* FlagOf(DiceData& d, size_t i) {
    bool* flags[] = {&d.isTournamentDice, &d.isEpicRaceDice, &d.isJigsawDice, &d.isRetentionCalendar,
                     &d.isSpecialGeneric};
    return flags[i];
}

// One entry of "d"; throws std::invalid_argument naming what is wrong.
DiceData ReadEntry(const engine::Json& j) {
    if (!j.is_object()) throw std::invalid_argument("not an object");
    DiceData d;
    auto text = [&j](const char* member, std::string& out) {
        auto it = j.find(member);
        if (it == j.end() || it->is_null()) return;
        if (!it->is_string()) throw std::invalid_argument(std::string("\"") + member + "\" is not a text");
        out = it->get<std::string>();
    };
    text("a", d.a);
    text("n", d.n);
    if (auto it = j.find("c"); it != j.end() && !it->is_null()) {
        std::string why;
        auto price = engine::JsonToInteger<int>(*it, &why);
        // A quoted price such as "500" is refused too, as it is not a number. A negative one
        // passes here and is dropped later by BuildDiceCatalogue.
        if (!it->is_number() || !price) throw std::invalid_argument("\"c\" is not a 32-bit integer");
        d.c = *price;
    }
    for (size_t i = 0; i < std::size(kFlags); ++i) {
        auto it = j.find(kFlags[i]);
        if (it == j.end() || it->is_null()) continue;
        if (!it->is_boolean())
            throw std::invalid_argument(std::string("\"") + kFlags[i] + "\" is not a boolean");
        *FlagOf(d, i) = it->get<bool>();
    }
    return d;
}

}  // namespace

std::string CustomSerializer_DiceCollectionData::Serialize(const DiceCollectionData& value) {
    engine::OrderedJson entries = engine::OrderedJson::array();
    // Taken by value because FlagOf needs an entry it could write to.
    for (DiceData d : value.d) {
        engine::OrderedJson e = engine::OrderedJson::object();
        if (!d.a.empty()) e["a"] = d.a;
        if (!d.n.empty()) e["n"] = d.n;
        if (d.c != 0) e["c"] = d.c;
        for (size_t i = 0; i < std::size(kFlags); ++i)
            if (*FlagOf(d, i)) e[kFlags[i]] = true;
        entries.push_back(std::move(e));
    }
    engine::OrderedJson doc = engine::OrderedJson::object();
    doc["d"] = std::move(entries);
    return doc.dump();
}

DiceCollectionData CustomSerializer_DiceCollectionData::Deserialize(std::string_view text) {
    std::vector<std::string> warnings;
    return Read(text, warnings);
}

DiceCollectionData CustomSerializer_DiceCollectionData::Read(std::string_view text,
                                                             std::vector<std::string>& warnings) {
    std::string error;
    auto j = engine::ParseJson(text, &error);
    if (!j) throw SerializationError(error);
    if (!j->is_object()) throw SerializationError("the dice catalogue is not an object");
    DiceCollectionData out;
    auto list = j->find("d");
    // A document without a list, such as {}, is a valid empty catalogue; through LoadOverride it
    // replaces the current one.
    if (list == j->end() || list->is_null()) return out;
    if (!list->is_array()) throw SerializationError("\"d\" is not a list");
    if (list->size() > kMaxDiceSkins)
        warnings.push_back(std::to_string(list->size()) + " skins, more than " +
                           std::to_string(kMaxDiceSkins) + "; the rest is left out");
    out.d.reserve(std::min(list->size(), kMaxDiceSkins));
    // Of 5000 entries, those at 0 to 4095 are read.
    for (size_t i = 0; i < list->size() && i < kMaxDiceSkins; ++i) {
        try {
            out.d.push_back(ReadEntry((*list)[i]));
        } catch (const std::exception& e) {
            // The number is the position in the document: with entry 1 of three broken, the
            // warning says skin 1 and `out.d` holds two skins.
            warnings.push_back("skin " + std::to_string(i) + " left out: " + e.what());
        }
    }
    return out;
}

void DiceCollectionVariable_Configurable::Sync() {
    auto text = RemoteConfigText(*this, key);
    if (!text || text->empty()) return;  // the current catalogue stays
    ApplyRemote(*text);
}

void DiceCollectionVariable_Configurable::LoadOverride(const std::string& text) {
    std::vector<std::string> warnings;
    DiceCollectionData value;
    try {
        value = CustomSerializer_DiceCollectionData::Read(text, warnings);
    } catch (const std::exception& e) {
        // Returning here leaves the variable as it was.
        LogBadOverrideValue(*this, key, text, e.what());
        return;
    }
    // Context is used just when the variable is registered; otherwise the warnings are dropped and
    // the value is still set.
    if (IsRegistered())
        for (const std::string& w : warnings)
            Context().logging.RemoteConfig().Log([w, this] { return key + ": " + w; }, LogSeverity::Warning);
    SetValue(std::move(value));
}

}  // namespace kestro
