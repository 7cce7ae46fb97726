/*
 * Turns the milestone list into JSON and back, checks it, and looks up the dice pair for a
 * purchase count. A remote text passes a size limit, then the JSON reader, which checks shape and
 * types, then the validator, which checks that the numbers make a usable list. The configurable
 * takes a new value after all three pass, and its override check runs the same path without
 * storing anything.
 */
#include "events/PiggyBankMilestones.h"

#include <stdexcept>

namespace kestro {

// Relies on ascending values, because the scan stops at the first entry above the count. With
// entries at 0 (5, 10) and 2 (8, 15), one purchase stops at the second entry and gives (5, 10);
// two purchases give (8, 15).
std::pair<int, int> PiggyBankMilestones::For(int purchases) const {
    if (milestones.empty()) return {0, 0};
    const PiggyBankMilestone* current = &milestones.front();
    for (const PiggyBankMilestone& m : milestones) {
        if (m.value > purchases) break;
        current = &m;
    }
    return {current->minDice, current->maxDice};
}

void to_json(engine::OrderedJson& j, const PiggyBankMilestones& m) {
    engine::OrderedJson list = engine::OrderedJson::array();
    for (const PiggyBankMilestone& e : m.milestones)
        list.push_back(
            engine::OrderedJson{{"value", e.value}, {"min_dice", e.minDice}, {"max_dice", e.maxDice}});
    j = engine::OrderedJson{{"milestones", std::move(list)}};
}

namespace {
// All three members are required: unlike the bank's record, an entry has no defaults, so one
// missing or unreadable number rejects the whole list.
int32_t ReadMember(const engine::OrderedJson& entry, const char* member) {
    auto it = entry.find(member);
    if (it == entry.end()) throw std::invalid_argument(std::string("a milestone lacks \"") + member + "\"");
    std::string why;
    auto number = engine::JsonToInteger<int32_t>(*it, &why);
    if (!number) throw std::invalid_argument(std::string("\"") + member + "\": " + why);
    return *number;
}
}  // namespace

void from_json(const engine::OrderedJson& j, PiggyBankMilestones& m) {
    if (!j.is_object()) throw std::invalid_argument("the milestones must be a JSON object");
    auto it = j.find("milestones");
    if (it == j.end() || !it->is_array()) throw std::invalid_argument("\"milestones\" is not a list");
    // Checked before the entries are read, so an oversized list costs no parsing of its members.
    if (it->size() > kMaxPiggyBankMilestones) throw std::invalid_argument("too many milestones");
    PiggyBankMilestones read;
    for (const auto& entry : *it) {
        if (!entry.is_object()) throw std::invalid_argument("a milestone is not an object");
        read.milestones.push_back(
            {ReadMember(entry, "value"), ReadMember(entry, "min_dice"), ReadMember(entry, "max_dice")});
    }
    m = std::move(read);
}

bool ValidPiggyBankMilestones(const PiggyBankMilestones& m, std::string& why) {
    if (m.milestones.empty()) {
        why = "the list is empty";
        return false;
    }
    // Starting at 0 means a player who has bought nothing already has an entry that applies.
    if (m.milestones.front().value != 0) {
        why = "the first milestone does not start at 0 purchases";
        return false;
    }
    for (size_t i = 0; i < m.milestones.size(); ++i) {
        const PiggyBankMilestone& e = m.milestones[i];
        // Equal values are refused too, since For would pass over the earlier of two duplicates.
        if (i > 0 && e.value <= m.milestones[i - 1].value) {
            why = "the milestones are not in ascending order";
            return false;
        }
        if (e.minDice < 1) {
            why = "a minimum is below 1";
            return false;
        }
        // Keeps the two thresholds apart: a bank that can be bought still has room for at least
        // one more die.
        if (e.maxDice <= e.minDice) {
            why = "a maximum is not above its minimum";
            return false;
        }
    }
    return true;
}

bool ParsePiggyBankMilestones(const std::string& text, PiggyBankMilestones& out, std::string& why) {
    if (text.size() > kMaxPiggyBankMilestonesText) {
        why = "the document is too large";
        return false;
    }
    PiggyBankMilestones read;
    try {
        // Malformed JSON and the reader's own exceptions both end up as a reason in why, so
        // callers need no try block.
        read = CustomSerializer_JSON<PiggyBankMilestones>::Deserialize(text);
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
    if (!ValidPiggyBankMilestones(read, why)) return false;
    out = std::move(read);
    return true;
}

void PiggyBankMilestonesConfigurable::ApplyRemote(const std::string& text) {
    PiggyBankMilestones read;
    std::string why;
    if (!ParsePiggyBankMilestones(text, read, why)) {
        // The logged text is cut to 200 characters, as a refused document can be very long.
        LogBadRemoteValue(*this, key, text.substr(0, 200), why);
        return;
    }
    SetValue(std::move(read));
}

bool PiggyBankMilestonesConfigurable::AcceptsOverride(const std::string& text, std::string& why) const {
    PiggyBankMilestones read;
    return ParsePiggyBankMilestones(text, read, why);
}

}  // namespace kestro
