// The record's hand-written text must be the general writer's text to the letter, whatever the
// players' text holds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/Json.h"
#include "match/PlayerBase.h"
#include "match/SavedMatch.h"

namespace kestro {
namespace {

TEST(SavedMatchText, IsTheGeneralWritersTextToTheLetter) {
    std::string every;
    for (int c = 1; c < 0x80; ++c) every.push_back(char(c));
    const std::string cases[] = {"",
                                 R"([{"playerPhoto":null,"playerName":"Player#1"}])",
                                 "back\\slash \"quoted\" \t tab \n line \r \b \f \x01 \x1f \x7f",
                                 every,
                                 "Jos\xc3\xa9",         // beyond ASCII
                                 "broken \xff utf-8"};  // mended by the general writer
    for (const std::string& ps : cases) {
        SCOPED_TRACE(ps);
        MatchData match;
        match.d = {{1}, {0}, {6}, {3}, {3}};
        match.cr = 2;
        match.ps = ps;
        match.cp = 1;
        match.isScriptedMatch = ps.empty();
        std::string text = CustomSerializer_MatchData::Serialize(match);
        EXPECT_EQ(text, CustomSerializer_JSON<MatchData>::Serialize(match));
        MatchData back = CustomSerializer_MatchData::Deserialize(text);
        EXPECT_EQ(back.cr, 2);
        EXPECT_EQ(back.d.size(), 5u);
    }
    MatchData deleted;  // no dice: the deleted record
    EXPECT_EQ(CustomSerializer_MatchData::Serialize(deleted),
              CustomSerializer_JSON<MatchData>::Serialize(deleted));
}

}  // namespace
}  // namespace kestro

namespace kestro {
namespace {

// The players' text reads back as the JSON it claims to be, with names as typed.
TEST(SavedMatchText, PlayersTextIsCompactJsonWithTheNamesAsTyped) {
    for (const std::string name : {"Player#123", "Ann \"the\" \\ Roller", "Jos\xc3\xa9", "tab\there"}) {
        SCOPED_TRACE(name);
        std::vector<PlayerBase> players;
        players.emplace_back();
        players.back().InitializePlayer(name);
        players.emplace_back();
        players.back().InitializePlayer("Bot");
        std::string text = WritePlayersText(players);
        auto j = engine::ParseOrderedJson(text);
        ASSERT_TRUE(j && j->is_array() && j->size() == 2u) << text;
        EXPECT_EQ(engine::DumpCompact(*j), text);  // compact, members in order
        EXPECT_EQ((*j)[0]["playerName"], name);
        EXPECT_TRUE((*j)[0]["playerPhoto"].is_null());
        EXPECT_EQ((*j)[0]["playerScoreCard"]["ScoreData"].size(), 14u);
        EXPECT_EQ((*j)[1]["playerScoreCard"]["ScoreData"].begin().key(),
                  "{\"diceCombinationType\":0,\"combinationIndex\":0}");
    }
}

// A record's texts reach the console through the reason a record is refused: bounded and escaped.
TEST(SavedMatchText, ARefusalQuotesAtMostEightyEscapedCharactersOfTheRecord) {
    MatchData data;
    data.d.assign(5, DiceGameData{1});
    const std::string key = "Ones\n[Kestro] forged line" + std::string(500, 'x');
    engine::OrderedJson players = engine::OrderedJson::array();
    players.push_back(
        {{"playerPhoto", ""}, {"playerName", "Ana"}, {"playerScoreCard", {{"ScoreData", {{key, 3}}}}}});
    data.ps = players.dump();
    std::string why;
    ASSERT_FALSE(ReadSavedMatch(data, 3, &why));
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    EXPECT_NE(why.find("unknown slot key \"Ones\\n[Kestro] forged line"), std::string::npos) << why;
    EXPECT_NE(why.find("\"... (" + std::to_string(key.size()) + " bytes)"), std::string::npos) << why;
    EXPECT_LT(why.size(), 140u) << why;
}

// The turn's hand-written text is the general writer's too, and reads back to the same turn.
TEST(SavedMatchText, TheTurnIsTheGeneralWritersTextToTheLetter) {
    const std::vector<std::vector<DiceGameData>> dice = {{}, {{1}, {0}, {6}, {3}, {3}}, {{-7}, {2147483647}}};
    for (const auto& d : dice)
        for (const std::string hash : {"", "00ff00ff00ff00ff", "quote \" back\\ \x01", "Jos\xc3\xa9"}) {
            SCOPED_TRACE(hash);
            MatchTurnData turn;
            turn.d = d;
            turn.cr = -2147483647 - 1;
            turn.cp = 12;
            turn.psHash = hash;
            const std::string text = CustomSerializer_MatchTurnData::Serialize(turn);
            EXPECT_EQ(text, CustomSerializer_JSON<MatchTurnData>::Serialize(turn));
            EXPECT_EQ(CustomSerializer_MatchTurnData::Deserialize(text), turn);
        }
}

// Whatever changed since the last save (a cell, a name, a photo, a player more or less), the cached
// players text is the text written afresh.
TEST(SavedMatchText, TheCachedPlayersTextFollowsEveryChange) {
    std::vector<PlayerBase> players(2);
    players[0].InitializePlayer("Ann");
    players[1].InitializePlayer("Bot");
    PlayersTextCache cache;
    auto photo = std::make_shared<engine::ImageData>();
    photo->width = 4;
    photo->height = 3;
    const DiceCombinationData chance(DiceCombinationType::Chance, 0);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"a cell of the second player", [&] { players[1].playerScoreCard.ScoreData[chance] = 22; }},
        {"the same cell of the first", [&] { players[0].playerScoreCard.ScoreData[chance] = 22; }},
        {"a slot added", [&] { players[0].playerScoreCard.ScoreData[DiceCombinationData(0, 1)] = -1; }},
        {"a name", [&] { players[1].playerName = "Jos\xc3\xa9"; }},
        {"a photo", [&] { players[0].playerPhoto = photo; }},
        {"the photo's size", [&] { photo->width = 9; }},
        {"a player more", [&] { players.emplace_back("Cy"); }},
        {"a player less", [&] { players.erase(players.begin()); }},
        {"a new card", [&] { players[0].InitializePlayer("Ann"); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        EXPECT_EQ(cache.Text(players), WritePlayersText(players));
    }
}

}  // namespace
}  // namespace kestro
