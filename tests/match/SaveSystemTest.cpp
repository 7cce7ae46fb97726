// Saving an unfinished match after every roll and change of player, the stored record's format, and
// continuing it: restored dice, roll count, cards and player to move, then the match plays to its end.
// Broken records are never offered and never reach the dice or the cards.
#include <gtest/gtest.h>

#include "dice/DiceBehavior.h"
#include "match/MatchTestWorld.h"
#include "match/SaveSystem.h"

namespace kestro::testing {
namespace {

using T = DiceCombinationType;
using Serializer = CustomSerializer_JSON<MatchData>;

class SaveSystemTest : public MatchTest {
  protected:
    SaveSystem* save = nullptr;

    void SetUp() override {
        MatchTest::SetUp();
        save = &registry.Get<SaveSystem>(match_assets::SaveSystem);
    }

    MatchDataVariable& Record(const GameModeBase& mode) {
        MatchDataVariable* record = save->SaveVariable(&mode);
        EXPECT_NE(record, nullptr) << mode.name;
        return *record;
    }
    std::string RecordText(const GameModeBase& mode) { return Serializer::Serialize(Record(mode).Value()); }

    void Roll(const std::array<int, 5>& faces) { rolls->Roll(std::span<const int>(faces), false); }

    // Commits the first empty slot of the current player's card with fixed faces (one roll), or lets
    // the opponent play its turn in the bot mode.
    void PlayAnyTurn(GameModeBase& mode) {
        if (&mode == botMode && currentPlayer->Value() == 1) {
            RunOpponent();
            return;
        }
        const ScoreCard& card = *mode.PlayerScoreCard(currentPlayer->Value());
        for (const auto& [key, value] : card.ScoreData) {
            if (key.diceCombinationType == T::Bonus || value != ScoreCard::kEmpty) continue;
            PlayTurn({1, 2, 3, 4, 6}, key.diceCombinationType, key.combinationIndex);
            return;
        }
        FAIL() << "no empty slot on the current player's card";
    }

    void PlayToTheEnd(GameModeBase& mode) {
        for (int i = 0; i < 200 && matchesCompleted == 0; ++i) PlayAnyTurn(mode);
        ASSERT_EQ(matchesCompleted, 1);
    }

    // Continue as the popup does it, then the frame of the restore.
    void Continue(GameModeBase& mode) {
        save->Load();
        Start(mode);
        EXPECT_TRUE(save->LoadingInProgress);
        world->Frames(1);
    }

    static std::vector<ScoreCard> Cards(const GameModeBase& mode) {
        std::vector<ScoreCard> cards;
        for (const PlayerBase& p : mode.PlayerScores) cards.push_back(p.playerScoreCard);
        return cards;
    }
    static void ExpectSameCards(const std::vector<ScoreCard>& expected, const GameModeBase& mode) {
        ASSERT_EQ(expected.size(), mode.PlayerScores.size());
        for (size_t p = 0; p < expected.size(); ++p) {
            const ScoreCard& actual = mode.PlayerScores[p].playerScoreCard;
            ASSERT_EQ(actual.ScoreData.size(), expected[p].ScoreData.size());
            auto a = actual.ScoreData.begin();
            for (const auto& [key, value] : expected[p].ScoreData) {
                EXPECT_EQ(a->first, key) << "player " << p << ": slot order";
                EXPECT_EQ(a->second, value) << "player " << p << " slot " << key.ToString();
                ++a;
            }
        }
    }
};

TEST_F(SaveSystemTest, RecordFollowsEveryRollAndPlayerChangeInTheStoredFormat) {
    Start(*soloMode);
    EXPECT_FALSE(Record(*soloMode).Value().HasMatch());  // set-up's own player change writes nothing
    EXPECT_FALSE(save->IsGamemodeSaved(soloMode));

    Roll({3, 3, 5, 1, 6});
    // The players text: members in their order, every slot under its key text, in card order.
    const std::string players =
        R"([{"playerPhoto":null,"playerName":"Ann","playerScoreCard":{"ScoreData":{)"
        R"("{\"diceCombinationType\":0,\"combinationIndex\":0}":-1,"{\"diceCombinationType\":1,\"combinationIndex\":0}":-1,)"
        R"("{\"diceCombinationType\":2,\"combinationIndex\":0}":-1,"{\"diceCombinationType\":3,\"combinationIndex\":0}":-1,)"
        R"("{\"diceCombinationType\":4,\"combinationIndex\":0}":-1,"{\"diceCombinationType\":5,\"combinationIndex\":0}":-1,)"
        R"("{\"diceCombinationType\":6,\"combinationIndex\":0}":-1,"{\"diceCombinationType\":7,\"combinationIndex\":0}":-1,)"
        R"("{\"diceCombinationType\":8,\"combinationIndex\":0}":-1,"{\"diceCombinationType\":9,\"combinationIndex\":0}":-1,)"
        R"("{\"diceCombinationType\":10,\"combinationIndex\":0}":-1,"{\"diceCombinationType\":11,\"combinationIndex\":0}":-1,)"
        R"("{\"diceCombinationType\":12,\"combinationIndex\":0}":-1,"{\"diceCombinationType\":13,\"combinationIndex\":0}":-1}}}])";
    EXPECT_EQ(RecordText(*soloMode), R"({"d":[{"v":3},{"v":3},{"v":5},{"v":1},{"v":6}],"cr":1,"ps":)" +
                                         engine::DumpCompact(engine::Json(players)) +
                                         R"(,"cp":0,"isScriptedMatch":false})");
    EXPECT_TRUE(save->IsGamemodeSaved(soloMode));

    Roll({0, 0, 2, 2, 2});  // 0 keeps a die as it lies
    EXPECT_EQ(Record(*soloMode).Value().cr, 2);
    EXPECT_EQ(Record(*soloMode).Value().d[4].v, 2);

    // The commit already writes the match as the hand-over will leave it (blank dice, no roll made, the
    // score), so a close during the animation keeps the box; the hand-over's change of player writes
    // the same again.
    registry.Get<ScoreCalculationChangedEvent>(match_assets::OnScoreCalculationChanged)
        .Invoke(&Rule(T::Threes));
    hub->PlayScore();
    const std::string atCommit = RecordText(*soloMode);
    world->Advance(AnimationDelay());
    const MatchData& after = Record(*soloMode).Value();
    EXPECT_EQ(after.cr, 0);
    for (const DiceGameData& die : after.d) EXPECT_EQ(die.v, 0);
    EXPECT_NE(after.ps.find(R"("{\"diceCombinationType\":2,\"combinationIndex\":0}":6)"), std::string::npos);
    EXPECT_EQ(RecordText(*soloMode), atCommit);

    // Written through the value: marked for the storage and heard in the next drain.
    EXPECT_TRUE(Record(*soloMode).isDirty());
    world->Frames(1);
    int heard = 0;
    auto sub = Record(*soloMode).Subscribe([&] { ++heard; });
    Roll({6, 6, 6, 6, 6});
    world->Frames(1);
    EXPECT_EQ(heard, 1);
}

TEST_F(SaveSystemTest, NothingIsSavedBeforeTheFirstRollInTheTutorialOrForAnUnsavableMode) {
    // The tutorial writes the flag while its match runs.
    auto& tutorialMatch = registry.Get<BoolVariable>(match_assets::IsTutorialMatch);
    tutorialMatch.SetValue(true);
    Start(*localMode);
    Roll({1, 2, 3, 4, 5});
    world->Advance(1.0);
    EXPECT_FALSE(Record(*localMode).Value().HasMatch());

    tutorialMatch.SetValue(false);
    Roll({1, 2, 3, 4, 5});
    EXPECT_TRUE(Record(*localMode).Value().HasMatch());

    // A mode that is no key of the save is never written.
    save->_saveVariables.erase(soloMode);
    EXPECT_FALSE(save->IsGamemodeSavable(soloMode));
    Start(*soloMode);
    Roll({1, 2, 3, 4, 5});
    EXPECT_FALSE(save->IsGamemodeSaved(soloMode));
    EXPECT_FALSE(save->IsCurrentGamemodeSavable());
    EXPECT_EQ(save->CurrentSavedMatchData(), nullptr);
}

// Closed mid-turn with held dice after a few turns, continued in a fresh set-up of the same mode.
class ContinueTest : public SaveSystemTest, public ::testing::WithParamInterface<const char*> {
  protected:
    GameModeBase& Mode() { return registry.Get<GameModeBase>(GetParam()); }
};

// A five of a kind is celebrated when it is rolled, not again when a continued match puts it back on
// the dice; the next roll that shows one is celebrated as usual.
TEST_F(SaveSystemTest, ARestoredFiveOfAKindIsNotCelebratedAgain) {
    Start(*soloMode);
    Roll({4, 4, 4, 4, 4});
    ASSERT_EQ(kestros, 1);
    ASSERT_TRUE(save->IsGamemodeSaved(soloMode));
    Start(*localMode);
    Continue(*soloMode);
    EXPECT_EQ(rolls->Faces(), (DiceFaces{4, 4, 4, 4, 4}));
    EXPECT_EQ(kestros, 1) << "the restore is no roll";
    Roll({3, 3, 3, 3, 3});
    EXPECT_EQ(kestros, 2);
}

TEST_P(ContinueTest, RestoresDiceRollCountCardsAndPlayerThenPlaysToTheEnd) {
    GameModeBase& mode = Mode();
    Start(mode);
    for (int i = 0; i < 5; ++i) PlayAnyTurn(mode);
    if (&mode == botMode) RunOpponent();
    Roll({2, 2, 4, 5, 6});
    rolls->Dices[0]->ToggleLock(true);
    rolls->Dices[1]->ToggleLock(true);
    Roll({0, 0, 4, 4, 1});

    const std::vector<ScoreCard> cards = Cards(mode);
    const int cp = currentPlayer->Value();
    const int turnBefore = turn->Value();
    const std::string stored = RecordText(mode);
    ASSERT_TRUE(save->IsGamemodeSaved(&mode));

    // Back on the home screen another match has been played meanwhile; then the player continues.
    Start(*(&mode == soloMode ? static_cast<GameModeBase*>(localMode) : soloMode));
    Roll({6, 6, 6, 6, 6});
    save->Load();
    save->Load();  // a second request does not restore twice
    Start(mode);
    EXPECT_TRUE(hub->GameplayStartPending());
    world->Frames(1);

    EXPECT_FALSE(save->LoadingInProgress);
    EXPECT_TRUE(mode.isInitialized);
    EXPECT_EQ(rolls->Faces(), (DiceFaces{2, 2, 4, 4, 1}));
    for (DiceBehavior* die : rolls->Dices) EXPECT_FALSE(die->IsLocked());
    EXPECT_EQ(rolls->CurrentRoll(), 2);
    ExpectSameCards(cards, mode);
    EXPECT_EQ(currentPlayer->Value(), cp);
    EXPECT_EQ(turn->Value(), turnBefore);
    EXPECT_TRUE(rollAllowed->Value());
    EXPECT_EQ(RecordText(mode), stored);  // the restore's own events write nothing
    world->Frames(1);
    EXPECT_FALSE(hub->GameplayStartPending());
    EXPECT_EQ(matchesCompleted, 0);

    PlayToTheEnd(mode);
    EXPECT_FALSE(save->IsGamemodeSaved(&mode));
    EXPECT_FALSE(Record(mode).Value().HasMatch());
    for (size_t p = 0; p < mode.PlayerScores.size(); ++p) {
        for (const auto& [key, value] : mode.PlayerScores[p].playerScoreCard.ScoreData) {
            if (key.diceCombinationType == T::Bonus) continue;
            EXPECT_NE(value, ScoreCard::kEmpty);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SavableModes, ContinueTest,
                         ::testing::Values(match_assets::GameModeSolo, match_assets::GameModeLocal,
                                           match_assets::GameModeTriples, match_assets::GameModeBot),
                         [](const auto& info) { return std::string(info.param).substr(9); });

TEST_F(SaveSystemTest, MatchClosedDuringTheOpponentsTurnContinuesWithTheOpponent) {
    ShowOpponentRolls(true);  // the opponent's turn takes its time, roll by roll
    Start(*botMode);
    PlayTurn({1, 1, 1, 2, 3}, T::Aces);
    ASSERT_EQ(currentPlayer->Value(), 1);
    for (int i = 0; i < 600 && rolls->CurrentRoll() < 2; ++i) world->Frames(1);
    ASSERT_EQ(Record(*botMode).Value().cp, 1);
    ASSERT_GE(Record(*botMode).Value().cr, 1);
    const DiceFaces faces = rolls->Faces();
    // The opponent rolls on at once, so the restored faces are caught as they are placed.
    DiceFaces placed{};
    SubscriptionBag placing;
    for (DiceBehavior* die : rolls->Dices)
        placing += die->OnDiceValueSet.Add(
            [&placed, die](const int& face) { placed[size_t(die->DiceIndex())] = face; });

    Continue(*botMode);
    EXPECT_EQ(placed, faces);
    EXPECT_EQ(currentPlayer->Value(), 1);
    EXPECT_EQ(hub->GetScoreForPlayer(0, DiceCombinationData(T::Aces, 0)), 3);
    EXPECT_FALSE(rollAllowed->Value());  // the opponent's turn never switches it on
    EXPECT_TRUE(opponent->TurnInProgress());
    RunOpponent();
    EXPECT_EQ(currentPlayer->Value(), 0);
    int filled = 0;
    for (const auto& [key, value] : botMode->PlayerScoreCard(1)->ScoreData)
        if (value != ScoreCard::kEmpty) ++filled;
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(turn->Value(), 1);
}

TEST_F(SaveSystemTest, ContinuedCompleteCardEndsAtOnce) {
    Start(*soloMode);
    for (auto& [key, value] : soloMode->PlayerScores[0].playerScoreCard.ScoreData)
        if (key.diceCombinationType != T::Bonus) value = 2;
    Roll({1, 1, 1, 1, 1});
    ASSERT_TRUE(save->IsGamemodeSaved(soloMode));

    Continue(*soloMode);
    EXPECT_EQ(turn->Value(), 13);
    world->Frames(1);
    EXPECT_EQ(matchesCompleted, 1);
    EXPECT_FALSE(save->IsGamemodeSaved(soloMode));
}

// The last box is kept from its commit on (a kill in its animation continues a match that ends at
// once); once the match is completed nothing brings it back, not even a roll that got through.
TEST_F(SaveSystemTest, TheLastCommitIsKeptAndNothingIsWrittenAfterTheCompletion) {
    Start(*soloMode);
    for (int i = 0; i < 12; ++i) PlayAnyTurn(*soloMode);
    Roll({2, 2, 2, 5, 5});
    registry.Get<ScoreCalculationChangedEvent>(match_assets::OnScoreCalculationChanged)
        .Invoke(&Rule(T::Chance));
    hub->PlayScore();
    ASSERT_EQ(matchesCompleted, 0);
    auto atCommit = ReadSavedMatch(Record(*soloMode).Value(), save->MaxStoredRoll());
    ASSERT_TRUE(atCommit);
    EXPECT_EQ(atCommit->faces, (DiceFaces{}));
    EXPECT_EQ(atCommit->roll, 0);
    const int* chance = atCommit->cards[0].ScoreData.Find(DiceCombinationData(T::Chance, 0));
    ASSERT_NE(chance, nullptr);
    EXPECT_EQ(*chance, 16);

    world->Advance(AnimationDelay());
    ASSERT_EQ(matchesCompleted, 1);
    EXPECT_FALSE(Record(*soloMode).Value().HasMatch());
    Roll({6, 6, 6, 6, 6});
    registry.Get<IntEvent>(match_assets::OnCurrentPlayerChanged).Invoke(0);
    EXPECT_FALSE(Record(*soloMode).Value().HasMatch());
    EXPECT_FALSE(save->IsGamemodeSaved(soloMode));

    // The next match is saved again from its first roll.
    Start(*soloMode);
    Roll({1, 2, 3, 4, 5});
    EXPECT_TRUE(save->IsGamemodeSaved(soloMode));
}

TEST_F(SaveSystemTest, NewGameDeletesOnlyThatModesSaveAndKeepsTheRest) {
    Start(*localMode);
    Roll({1, 2, 3, 4, 5});
    Start(*soloMode);
    Roll({2, 2, 3, 4, 5});
    Roll({2, 2, 3, 4, 6});
    Record(*soloMode).MutableValue().isScriptedMatch = true;
    const MatchData before = Record(*soloMode).Value();

    save->DeleteSave(soloMode);
    const MatchData& after = Record(*soloMode).Value();
    EXPECT_FALSE(save->IsGamemodeSaved(soloMode));
    EXPECT_TRUE(after.d.empty());
    EXPECT_FALSE(after.isScriptedMatch);
    EXPECT_EQ(after.cr, before.cr);
    EXPECT_EQ(after.ps, before.ps);
    EXPECT_EQ(after.cp, before.cp);
    EXPECT_TRUE(save->IsGamemodeSaved(localMode));
    // The deleted record reads back as no match after a restart.
    EXPECT_FALSE(Serializer::Deserialize(RecordText(*soloMode)).HasMatch());
}

// Every kind of damage a stored record may carry: never offered, and a continue that is asked for
// anyway plays a new match instead.
TEST_F(SaveSystemTest, BrokenRecordsAreNeverOfferedAndNeverRestored) {
    Start(*botMode);
    PlayTurn({1, 1, 1, 2, 3}, T::Aces);
    RunOpponent();
    Roll({2, 3, 4, 5, 6});
    const MatchData valid = Record(*botMode).Value();
    const std::string validText = Serializer::Serialize(valid);
    ASSERT_TRUE(save->IsGamemodeSaved(botMode));

    auto with = [&](auto change) {
        MatchData m = valid;
        change(m);
        return Serializer::Serialize(m);
    };
    auto replacedInPlayers = [&](const std::string& from, const std::string& to) {
        return with([&](MatchData& m) {
            size_t at = m.ps.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            m.ps.replace(at, from.size(), to);
        });
    };
    // A slot's key as the players text spells it (a JSON text inside the JSON text).
    auto key = [](int type, int column) {
        return R"({\"diceCombinationType\":)" + std::to_string(type) + R"(,\"combinationIndex\":)" +
               std::to_string(column) + "}";
    };
    const std::string aces = key(0, 0);
    struct Case {
        const char* what;
        std::string text;
        bool semantic;  // well-formed but wrong (logged by the save), or unreadable (logged by the variable)
    };
    const std::vector<Case> cases = {
        {"four dice", with([](MatchData& m) { m.d.pop_back(); }), true},
        {"six dice", with([](MatchData& m) { m.d.push_back({1}); }), true},
        {"face 7", with([](MatchData& m) { m.d[2].v = 7; }), true},
        {"face -1", with([](MatchData& m) { m.d[0].v = -1; }), true},
        {"player 2 of 2", with([](MatchData& m) { m.cp = 2; }), true},
        {"player -1", with([](MatchData& m) { m.cp = -1; }), true},
        {"roll -1", with([](MatchData& m) { m.cr = -1; }), true},
        {"roll past every bonus roll", with([&](MatchData& m) { m.cr = save->MaxStoredRoll() + 1; }), true},
        {"players not a list", with([](MatchData& m) { m.ps = R"({"playerName":"Ann"})"; }), true},
        {"players unreadable", with([](MatchData& m) { m.ps = m.ps.substr(0, m.ps.size() / 2); }), true},
        {"no players", with([](MatchData& m) { m.ps = "[]"; }), true},
        {"unknown category", replacedInPlayers(aces, key(14, 0)), true},
        {"unknown column", replacedInPlayers(aces, key(0, 7)), true},
        {"key not a key", replacedInPlayers(aces, "aces"), true},
        {"slot value below -1", replacedInPlayers(aces + "\":3", aces + "\":-5"), true},
        {"slot value a text", replacedInPlayers(aces + "\":3", aces + "\":\"3\""), true},
        {"slot listed twice",
         replacedInPlayers(aces + "\":3",
                           aces + R"(":3,"{\"combinationIndex\":0,\"diceCombinationType\":0}":3)"),
         true},
        {"score card missing", replacedInPlayers("playerScoreCard", "playerCard"), true},
        {"cards of different slots", replacedInPlayers(aces + "\":3", aces + "\":3,\"" + key(0, 1) + "\":-1"),
         true},
        {"roll count a text", R"({"d":[{"v":1},{"v":1},{"v":1},{"v":1},{"v":1}],"cr":"2","ps":"[]","cp":0})",
         false},
        {"face beyond 32 bits", R"({"d":[{"v":1e30},{"v":1},{"v":1},{"v":1},{"v":1}],"cr":1})", false},
        {"dice not a list", R"({"d":{"v":1},"cr":1})", false},
        {"not JSON", "{\"d\":[{\"v\":1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->logs.clear();
        Record(*botMode).Serialized_Load(c.text);
        EXPECT_FALSE(save->IsGamemodeSaved(botMode));
        if (c.semantic) {
            EXPECT_TRUE(world->Logged("unusable", "Kestro"));
        } else {
            EXPECT_FALSE(world->logs.empty());
        }

        // Continued anyway: a new match, fresh cards, nothing of the record applied.
        Continue(*botMode);
        world->Frames(1);
        EXPECT_FALSE(save->LoadingInProgress);
        EXPECT_FALSE(hub->GameplayStartPending());
        EXPECT_TRUE(botMode->isInitialized);
        EXPECT_EQ(currentPlayer->Value(), 0);
        EXPECT_EQ(rolls->Faces(), (DiceFaces{0, 0, 0, 0, 0}));
        EXPECT_EQ(botMode->GetTotalPlayerScore(0), 0);
        EXPECT_EQ(botMode->GetPlayerScore(0, DiceCombinationData(T::Aces, 0)), -1);
        EXPECT_FALSE(Record(*botMode).Value().HasMatch());
        // And the new match saves as usual.
        Roll({1, 2, 3, 4, 5});
        EXPECT_TRUE(save->IsGamemodeSaved(botMode));
    }
    Record(*botMode).Serialized_Load(validText);
    EXPECT_TRUE(save->IsGamemodeSaved(botMode));
}

TEST_F(SaveSystemTest, CellsBeyondWhatTheirCategoryCanScoreAreRefused) {
    Start(*botMode);
    PlayTurn({1, 1, 1, 2, 3}, T::Aces);
    RunOpponent();
    Roll({2, 3, 4, 5, 6});
    const MatchData valid = Record(*botMode).Value();
    ASSERT_TRUE(save->IsGamemodeSaved(botMode));

    // A repeated five of a kind writes 50 into any slot, so 50 bounds every category of the shipped
    // card; the bonus slot holds the section bonus at most.
    struct Limit {
        T category;
        int highest;
    };
    const Limit limits[] = {{T::Aces, 50},          {T::Twos, 50},          {T::Threes, 50},
                            {T::Fours, 50},         {T::Fives, 50},         {T::Sixes, 50},
                            {T::ThreeOfAKind, 50},  {T::FourOfAKind, 50},   {T::FullHouse, 50},
                            {T::SmallStraight, 50}, {T::LargeStraight, 50}, {T::Kestro, 50},
                            {T::Chance, 50},        {T::Bonus, 35}};
    auto withCell = [&](T category, int value) {
        std::vector<PlayerBase> players = botMode->PlayerScores;
        players[1].playerScoreCard.ScoreData[DiceCombinationData(category, 0)] = value;
        MatchData m = valid;
        m.ps = WritePlayersText(players);
        return m;
    };
    for (const Limit& limit : limits) {
        const struct {
            int value;
            bool accepted;
        } values[] = {{-1, true},         {0, true},   {limit.highest, true}, {limit.highest + 1, false},
                      {INT32_MAX, false}, {-2, false}, {INT32_MIN, false}};
        for (const auto& v : values) {
            SCOPED_TRACE(DiceCombinationData(limit.category, 0).ToString() + " = " + std::to_string(v.value));
            world->logs.clear();
            Record(*botMode).SetValue(withCell(limit.category, v.value));
            EXPECT_EQ(save->IsGamemodeSaved(botMode), v.accepted);
            if (!v.accepted) {
                EXPECT_TRUE(world->Logged("unusable", "Kestro"));
            }
        }
    }
    // The rules' own bounds, worked out from every throw, give the same table.
    EXPECT_EQ(save->StoredScoreLimits(botMode), ScoreLimits::Standard());

    // Two cells of the largest 32-bit value, as a damaged store held them: refused before any sum.
    std::vector<PlayerBase> players = botMode->PlayerScores;
    for (T category : {T::Chance, T::Sixes})
        players[0].playerScoreCard.ScoreData[DiceCombinationData(category, 0)] = INT32_MAX;
    MatchData huge = valid;
    huge.ps = WritePlayersText(players);
    Record(*botMode).SetValue(huge);
    EXPECT_FALSE(save->IsGamemodeSaved(botMode));
    Continue(*botMode);
    EXPECT_TRUE(world->Logged("cannot be continued", "Kestro"));
    EXPECT_EQ(botMode->GetTotalPlayerScore(0), 0);
}

TEST_F(SaveSystemTest, CardLimitsFollowTheRulesAndTheModesBonus) {
    // A designer's larger fixed score raises its category's bound; a smaller one still leaves room
    // for the repeated five of a kind.
    ScoreCalculationFullHouse fullHouse;
    fullHouse.DiceCombination = DiceCombinationData(T::FullHouse, 0);
    fullHouse._scoreValue = 75;
    ScoreCalculationChance chance;
    chance.DiceCombination = DiceCombinationData(T::Chance, 0);
    ScoreLimits limits = ScoreLimits::Of({&fullHouse, &chance, nullptr}, 60);
    EXPECT_EQ(limits.highest[size_t(T::FullHouse)], 75);
    EXPECT_EQ(limits.highest[size_t(T::Chance)], 50);
    EXPECT_EQ(limits.highest[size_t(T::Aces)], 50);
    EXPECT_EQ(limits.highest[size_t(T::Bonus)], 60);
    EXPECT_EQ(ScoreLimits::Of({}, -5).highest[size_t(T::Bonus)], 0);

    triplesMode->_sectionScoreBonus = 70;
    EXPECT_EQ(save->StoredScoreLimits(triplesMode).highest[size_t(T::Bonus)], 70);
    EXPECT_EQ(save->StoredScoreLimits(botMode).highest[size_t(T::Bonus)], 35);
}

TEST_F(SaveSystemTest, TotalsOfHugeCellsDoNotWrap) {
    // Cells that bypassed the save's checks (a tool, an older build) still give a sane total.
    for (GameModeBase* mode :
         {static_cast<GameModeBase*>(botMode), static_cast<GameModeBase*>(triplesMode)}) {
        SCOPED_TRACE(mode->name);
        Start(*mode);
        ScoreCard& card = mode->PlayerScores[0].playerScoreCard;
        card.ScoreData[DiceCombinationData(T::Chance, 0)] = INT32_MAX;
        card.ScoreData[DiceCombinationData(T::Sixes, 0)] = INT32_MAX;
        EXPECT_EQ(mode->GetTotalPlayerScore(0), INT32_MAX);
        card.ScoreData[DiceCombinationData(T::Chance, 0)] = 20;
        card.ScoreData[DiceCombinationData(T::Sixes, 0)] = 24;
        EXPECT_EQ(mode->GetTotalPlayerScore(0), 44);
    }
}

TEST_F(SaveSystemTest, RecordOfAnotherLayoutIsNotForcedIntoTheMode) {
    Start(*triplesMode);
    Roll({1, 2, 3, 4, 5});
    // A three-column card in the solo mode's record passes on its own, but not into a one-column match.
    Record(*soloMode).Serialized_Load(RecordText(*triplesMode));
    ASSERT_TRUE(save->IsGamemodeSaved(soloMode));
    Continue(*soloMode);
    EXPECT_TRUE(world->Logged("cannot be continued", "Kestro"));
    EXPECT_EQ(soloMode->PlayerScoreCard(0)->ScoreData.size(), 14u);
    EXPECT_EQ(rolls->Faces(), (DiceFaces{0, 0, 0, 0, 0}));
    EXPECT_FALSE(save->IsGamemodeSaved(soloMode));
    EXPECT_FALSE(save->LoadingInProgress);

    // One player's card in the two-player mode's record: the same.
    Record(*botMode).Serialized_Load(RecordText(*triplesMode));
    Continue(*botMode);
    EXPECT_FALSE(save->IsGamemodeSaved(botMode));
    EXPECT_EQ(botMode->PlayerScores.size(), 2u);
}

}  // namespace
}  // namespace kestro::testing
