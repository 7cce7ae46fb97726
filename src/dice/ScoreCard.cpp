/*
 * Starts a card with its column 0 slots at -1 and derives totals and slot states from the stored
 * scores.
 */
#include "dice/ScoreCard.h"

#include <algorithm>

namespace kestro {

ScoreCard::ScoreCard() {
    for (int t = 0; t < kDiceCombinationTypeCount; ++t) ScoreData[DiceCombinationData(t, 0)] = kEmpty;
}

int ScoreCard::GetFinalValue(const DiceCombinationData& key) const {
    const int* v = ScoreData.Find(key);
    if (!v) return 0;
    // The lower bound turns an empty slot's -1 into 0: scores 3 and 8 beside four empty slots sum
    // to 11, not 7.
    return std::clamp(*v, 0, 300);
}

int ScoreCard::SectionScore(int combinationIndex) const {
    int sum = 0;
    for (int t = 0; t <= static_cast<int>(DiceCombinationType::Sixes); ++t)
        sum += GetFinalValue(DiceCombinationData(t, combinationIndex));
    return sum;
}

int ScoreCard::CountFiveOfAKinds() const {
    int count = 0;
    for (const auto& [key, value] : ScoreData)
        if (value == kFiveOfAKindScore) ++count;
    return count;
}

bool ScoreCard::IsEmpty(const DiceCombinationData& key) const {
    const int* v = ScoreData.Find(key);
    // A missing slot is not an empty one.
    return v && *v == kEmpty;
}

}  // namespace kestro
