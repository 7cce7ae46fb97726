#include "match/GameModeTriples.h"

namespace kestro {

ScoreCard GameModeTriples::NewCard() {
    ScoreCard card;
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

int GameModeTriples::CalculateTotalScore(const ScoreCard& scoreCard) const {
    int total = 0;
    for (int column = 0; column < kColumns; ++column) {
        int sum = 0;
        for (int t = 0; t < kDiceCombinationTypeCount; ++t) {
            const int* v = scoreCard.ScoreData.Find(DiceCombinationData(t, column));
            if (v && *v != ScoreCard::kEmpty) sum += *v;
        }
        total += sum * (column + 1);
    }
    return total;
}

}  // namespace kestro
