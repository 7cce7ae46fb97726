/*
 * Checks the key of a score slot, made of a category and a column, and the card that maps such
 * keys to scores. The key tests cover its JSON text in both directions, equality and hashing. The
 * card tests write slots directly and read the totals back; a slot at -1 is empty, whereas 0 is a
 * score.
 */
#include <gtest/gtest.h>

#include "dice/DiceCombinationData.h"
#include "dice/ScoreCard.h"

namespace kestro {
namespace {

using T = DiceCombinationType;

TEST(DiceCombinationData, TextFormIsCompactFieldJsonInMemberOrder) {
    EXPECT_EQ(DiceCombinationData(T::Kestro, 0).ToString(),
              R"({"diceCombinationType":11,"combinationIndex":0})");
    EXPECT_EQ(DiceCombinationData(T::FullHouse, 2).ToString(),
              R"({"diceCombinationType":8,"combinationIndex":2})");
    // Each key must survive the trip to text and back, in columns beyond the first as well.
    for (int t = 0; t < kDiceCombinationTypeCount; ++t)
        for (int column = 0; column < 3; ++column) {
            DiceCombinationData key(t, column);
            SCOPED_TRACE(key.ToString());
            EXPECT_EQ(DiceCombinationData(key.ToString()), key);
        }
}

TEST(DiceCombinationData, ReadsMissingMembersAsZeroAndRejectsWhatIsNotAKey) {
    EXPECT_EQ(DiceCombinationData::TryParse(R"({"diceCombinationType":8})"),
              DiceCombinationData(T::FullHouse, 0));
    EXPECT_EQ(DiceCombinationData::TryParse(R"({"combinationIndex":2,"diceCombinationType":12})"),
              DiceCombinationData(T::Chance, 2));
    EXPECT_EQ(DiceCombinationData::TryParse("{}"), DiceCombinationData(T::Aces, 0));
    // Apart from broken JSON, these cover a wrong top-level type, a number given as text, a
    // fraction and a value too large for a 32-bit int.
    for (const char* bad :
         {"", "12", "[11,0]", "{\"diceCombinationType\":\"11\"}", "{\"diceCombinationType\":1.5}",
          "{\"diceCombinationType\":99999999999}", "{\"diceCombinationType\":11", "null"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DiceCombinationData::TryParse(bad).has_value());
    }
    // The constructor has no empty result to return, so it throws where TryParse gives nullopt.
    EXPECT_THROW(DiceCombinationData(std::string_view("not json")), std::invalid_argument);
}

TEST(DiceCombinationData, EqualityComparesBothFields) {
    EXPECT_EQ(DiceCombinationData(T::Chance), DiceCombinationData(T::Chance, 0));
    // A plain integer is taken as the enum value, and an omitted column is 0.
    EXPECT_EQ(DiceCombinationData(12), DiceCombinationData(T::Chance, 0));
    EXPECT_NE(DiceCombinationData(T::Chance), DiceCombinationData(T::Chance, 1));
    EXPECT_NE(DiceCombinationData(T::Kestro, 0), DiceCombinationData(T::Kestro, 1));
    // The two keys differ only in column, so the column has to feed the hash.
    EXPECT_NE(std::hash<DiceCombinationData>{}(DiceCombinationData(T::Kestro, 0)),
              std::hash<DiceCombinationData>{}(DiceCombinationData(T::Kestro, 1)));
    EXPECT_EQ(DiceCombinationData::combinationKeys.at(T::Kestro), "kestro");
    EXPECT_EQ(DiceCombinationData::combinationKeys.at(T::Bonus), "bonus");
    EXPECT_EQ(DiceCombinationData::combinationKeys.at(T::ThreeOfAKind), "three_of_a_kind");
    EXPECT_EQ(DiceCombinationData::combinationKeys.size(), 14u);
}

TEST(ScoreCard, NewCardHoldsFourteenEmptySlotsInCategoryOrder) {
    ScoreCard card;
    ASSERT_EQ(card.ScoreData.size(), 14u);
    // The counter predicts each key in turn, so the check fails if the container stops iterating
    // by category.
    int t = 0;
    for (const auto& [key, value] : card.ScoreData) {
        EXPECT_EQ(key, DiceCombinationData(t++, 0));
        EXPECT_EQ(value, -1);
    }
    EXPECT_EQ(card.SectionScore(0), 0);
}

// Slots still at -1 add 0 instead of lowering the sum: 3 + 8 + 24 = 35.
TEST(ScoreCard, SectionScoreClampsEachSlotAndIgnoresOtherColumns) {
    ScoreCard card;
    card.ScoreData[DiceCombinationData(T::Aces, 0)] = 3;
    card.ScoreData[DiceCombinationData(T::Twos, 0)] = 8;
    card.ScoreData[DiceCombinationData(T::Sixes, 0)] = 24;
    card.ScoreData[DiceCombinationData(T::Chance, 0)] = 30;  // not upper
    EXPECT_EQ(card.SectionScore(0), 35);
    // A slot counts for at most 300, so 350 brings the total to 35 + 300 = 335.
    card.ScoreData[DiceCombinationData(T::Fives, 0)] = 350;
    EXPECT_EQ(card.SectionScore(0), 335);
    // A column the card does not hold counts nothing rather than failing.
    EXPECT_EQ(card.SectionScore(1), 0);
    // This write adds the fifteenth slot. The size check below also shows that reading column 1
    // beforehand inserted none.
    card.ScoreData[DiceCombinationData(T::Fours, 1)] = 12;
    EXPECT_EQ(card.SectionScore(1), 12);
    EXPECT_EQ(card.ScoreData.size(), 15u);
}

// The count goes by the value 50 and not by the category: Kestro and Sixes at 50 give 2, while 49,
// 0 and empty slots do not count.
TEST(ScoreCard, CountsEverySlotOfFiftyAsFiveOfAKind) {
    ScoreCard card;
    card.ScoreData[DiceCombinationData(T::Kestro, 0)] = 0;  // a crossed-out five of a kind
    EXPECT_EQ(card.CountFiveOfAKinds(), 0);
    card.ScoreData[DiceCombinationData(T::Kestro, 0)] = 50;
    card.ScoreData[DiceCombinationData(T::Sixes, 0)] = 50;  // the extra five-of-a-kind rule
    card.ScoreData[DiceCombinationData(T::Chance, 0)] = 49;
    EXPECT_EQ(card.CountFiveOfAKinds(), 2);
}

}  // namespace
}  // namespace kestro
