// Both difficulty ramps as remote config sends them: parsed, and when accepted, looked up at a spread
// of game numbers with values drawn from their lists.
#include <cstdint>
#include <string>
#include <string_view>

#include "dice/DifficultyRamp.h"
#include "engine/Random.h"

using namespace kestro;

namespace {

template <class Table>
bool Read(std::string_view text, Table& out) {
    try {
        out = CustomSerializer_JSON<Table>::Deserialize(text);
    } catch (const SerializationError&) {
        return false;
    }
    return difficulty_ramp::HasUsableEntry(out.gamesData);
}

constexpr int kGameNumbers[] = {INT32_MIN, -1, 0, 1, 2, 5, 50, 1000, INT32_MAX};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Random random(7);

    DifficultyRampUpOpponent opponent;
    if (Read(text, opponent)) {
        for (int n : kGameNumbers) {
            int i = difficulty_ramp::FindEntryIndex(opponent.gamesData, n);
            if (i < 0) __builtin_trap();  // a usable table always answers
            const auto& g = opponent.gamesData[size_t(i)].gameData;
            for (const auto* list : {&g.userLuckiness, &g.botWisdom, &g.botAggressiveness, &g.botLuckiness,
                                     &g.botKestroFreakness})
                (void)difficulty_ramp::GetValue(*list, random);
        }
    }
    DifficultyRampUpSolo solo;
    if (Read(text, solo)) {
        for (int n : kGameNumbers) {
            int i = difficulty_ramp::FindEntryIndex(solo.gamesData, n);
            if (i < 0) __builtin_trap();
            (void)solo.gamesData[size_t(i)].GetLuckiness(random);
        }
    }
    return 0;
}
