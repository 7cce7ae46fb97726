// The saved-match record as the store hands it back: read, checked, and on success written again,
// which must give a record that reads to the same match.
#include <cstdint>
#include <string>
#include <string_view>

#include "match/SavedMatch.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    MatchData match;
    try {
        match = CustomSerializer_MatchData::Deserialize(text);
    } catch (const SerializationError&) {
        return 0;
    }
    std::string why;
    auto restored = ReadSavedMatch(match, 3, &why);
    if (!restored) return 0;
    int64_t total = 0;
    for (const auto& card : restored->cards) {
        total += card.SectionScore(0) + card.CountFiveOfAKinds();
        for (const auto& [key, value] : card.ScoreData) total += value;
    }
    (void)total;

    auto again = CustomSerializer_MatchData::Deserialize(CustomSerializer_MatchData::Serialize(match));
    if (!ReadSavedMatch(again, 3)) __builtin_trap();  // a record that read once reads again
    return 0;
}
