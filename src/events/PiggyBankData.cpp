/*
 * Converts the piggy bank's record to and from JSON for storage. Writing puts out the six fields,
 * with the state as its number. Reading checks the fields one at a time and hands over the record
 * after the last check, so a failed read leaves the caller's record as it was.
 */
#include "events/PiggyBankData.h"

#include <stdexcept>

#include "foundation/TimeController.h"

namespace kestro {

void to_json(engine::OrderedJson& j, const PiggyBankData& d) {
    j = engine::OrderedJson{{"piggyBankState", static_cast<int>(d.piggyBankState)},
                            {"currentTurn", d.currentTurn},
                            {"diceAmount", d.diceAmount},
                            {"opened", d.opened},
                            {"completedShown", d.completedShown},
                            {"sessionStartDisplayDateTime", d.sessionStartDisplayDateTime}};
}

namespace {
// The value is held in 64 bits and limited to 0..INT32_MAX before the cast, so narrowing cannot
// change it.
int32_t ReadCount(const engine::OrderedJson& j, const char* member, int32_t fallback) {
    int64_t value = fallback;
    ReadJsonInteger(j, member, value, 0, INT32_MAX);
    return static_cast<int32_t>(value);
}
// A null counts as missing and gives the fallback; a number such as 1 or the text "true" throws.
bool ReadBool(const engine::OrderedJson& j, const char* member, bool fallback) {
    auto it = j.find(member);
    if (it == j.end() || it->is_null()) return fallback;
    if (!it->is_boolean()) throw std::invalid_argument(std::string("\"") + member + "\" is not a boolean");
    return it->get<bool>();
}
}  // namespace

void from_json(const engine::OrderedJson& j, PiggyBankData& d) {
    if (!j.is_object()) throw std::invalid_argument("a piggy-bank record must be a JSON object");
    PiggyBankData read;
    int64_t state = 0;
    ReadJsonInteger(j, "piggyBankState", state, 0, 2);
    read.piggyBankState = static_cast<PiggyBankState>(state);
    read.currentTurn = ReadCount(j, "currentTurn", 0);
    read.diceAmount = ReadCount(j, "diceAmount", 0);
    read.opened = ReadBool(j, "opened", false);
    read.completedShown = ReadBool(j, "completedShown", false);
    ReadJsonInteger(j, "sessionStartDisplayDateTime", read.sessionStartDisplayDateTime, INT64_MIN, INT64_MAX);
    d = read;
}

}  // namespace kestro
