#pragma once
// The piggy bank's persisted record, one per installation: its state, the turns and dice of the open
// period, and the marks of its popups. Stored as {"piggyBankState":1,"currentTurn":7,"diceAmount":3,
// "opened":true,"completedShown":false,"sessionStartDisplayDateTime":0}.
#include <cstdint>

#include "foundation/Variables.h"

namespace kestro {

enum class PiggyBankState { Locked = 0, InProgress = 1, Cooldown = 2 };

struct PiggyBankData {
    PiggyBankState piggyBankState = PiggyBankState::Locked;
    int32_t currentTurn = 0;
    int32_t diceAmount = 0;
    bool opened = false;
    // The results screen's "bank is full" popup was shown; never cleared.
    bool completedShown = false;
    // Unix seconds of the midnight of the day home last showed the full bank; 0: never.
    int64_t sessionStartDisplayDateTime = 0;
    bool operator==(const PiggyBankData&) const = default;
};

void to_json(engine::OrderedJson& j, const PiggyBankData& d);
// Missing members keep their defaults; a member of the wrong type, a state outside the three, or a
// negative turn or amount fails the read (the stored text is then logged and the record starts over).
void from_json(const engine::OrderedJson& j, PiggyBankData& d);

class PiggyBankDataVariable : public JsonVariable<PiggyBankData> {};

}  // namespace kestro
