/*
 * Plays a solo match on a three-column card: a fresh card is put in at set-up and at a rematch,
 * the section bonus is checked column by column, and the total weights each column's sum.
 */
#include "match/GameModeTriples.h"

#include <algorithm>
#include <cstdint>

namespace kestro {

ScoreCard GameModeTriples::NewCard() {
    ScoreCard card;
    // Starts at 1 because ScoreCard brings column 0 itself.
    for (int column = 1; column < kColumns; ++column)
        for (int t = 0; t < kDiceCombinationTypeCount; ++t)
            card.ScoreData[DiceCombinationData(t, column)] = ScoreCard::kEmpty;
    return card;
}

void GameModeTriples::SetupPlayers(std::function<void()> done) {
    GameModeSolo::SetupPlayers([this, done = std::move(done)] {
        if (!PlayerScores.empty()) PlayerScores[0].playerScoreCard = NewCard();
        done();
    });
}

void GameModeTriples::Rematch() {
    rematch = false;
    if (!PlayerScores.empty()) PlayerScores[0].playerScoreCard = NewCard();
}

void GameModeTriples::CheckBonus() {
    for (int column = 0; column < kColumns; ++column) CheckSectionBonus(column);
}

// Missing and empty slots add nothing. Column sums of 100, 50 and 20 give 100 + 2 * 50 + 3 * 20 =
// 260.
int GameModeTriples::CalculateTotalScore(const ScoreCard& scoreCard) const {
    int64_t total = 0;  // 64 bits, as the single card's sum
    for (int column = 0; column < kColumns; ++column) {
        int64_t sum = 0;
        for (int t = 0; t < kDiceCombinationTypeCount; ++t) {
            const int* v = scoreCard.ScoreData.Find(DiceCombinationData(t, column));
            if (v && *v != ScoreCard::kEmpty) sum += *v;
        }
        total += sum * (column + 1);
    }
    return int(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

}  // namespace kestro
