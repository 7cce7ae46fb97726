// The saved-match record as the store hands it back: read, checked, and on success written again,
// which must give a record that reads to the same match. An input may carry the record's turn after
// a newline ("<record>\n<turn>"); it is laid over the record as the load lays it, and written again
// with the record.
#include <cstdint>
#include <string>
#include <string_view>

#include "match/SavedMatch.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    std::string_view text = input.substr(0, newline);
    std::string_view turnText =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    MatchData match;
    try {
        match = ReadStoredRecord(text, turnText);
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

    // Written again as the save writes it: the record, and its turn fingerprinted with its cards.
    const std::string record = CustomSerializer_MatchData::Serialize(match);
    const std::string turn =
        CustomSerializer_MatchTurnData::Serialize(TurnOf(match, PlayersTextFingerprint(match.ps)));
    auto again = CustomSerializer_MatchData::Deserialize(record);
    if (!LayTurnOver(CustomSerializer_MatchTurnData::Deserialize(turn), again)) __builtin_trap();
    if (!ReadSavedMatch(again, 3)) __builtin_trap();  // a record that read once reads again
    return 0;
}
