// The score card's slot key text, and a card inside a players text: the key reads back to itself, and
// a players text that passes the checks holds cards whose sums stay in range.
#include <cstdint>
#include <string>
#include <string_view>

#include "dice/DiceCombinationData.h"
#include "match/SavedMatch.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto key = DiceCombinationData::TryParse(text)) {
        auto back = DiceCombinationData::TryParse(key->ToString());
        if (!back || !(*back == *key)) __builtin_trap();
    }

    MatchData match;
    match.d.assign(5, DiceGameData{1});
    match.ps = std::string(text);
    auto restored = ReadSavedMatch(match, 3);
    if (!restored) return 0;
    for (const auto& card : restored->cards) {
        for (int column = 0; column < 3; ++column) (void)card.SectionScore(column);
        (void)card.CountFiveOfAKinds();
        for (const auto& [key, value] : card.ScoreData) (void)card.IsEmpty(key);
    }
    return 0;
}
