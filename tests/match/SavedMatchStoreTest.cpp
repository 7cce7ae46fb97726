// What a match leaves in the store file across the record's two keys: a roll rewrites only the small
// turn key, a change of card rewrites the record with it, and a restart lays the turn over the record
// it was written with. A store whose record is one key (as the game wrote it before the turn had a key
// of its own) still continues, and a turn that is not its record's never reaches the match.
#include <gtest/gtest.h>

#include <filesystem>

#include "dice/CombinationsUtility.h"
#include "engine/TempDir.h"
#include "match/GameOnStore.h"
#include "match/SavedMatch.h"

namespace kestro::testing {
namespace {

namespace fs = std::filesystem;
using Serializer = CustomSerializer_JSON<MatchData>;

const std::string kRecordKey = std::string(save_keys::SavedMatchPrefix) + match_mode_names::Bot;
const std::string kTurnKey = kRecordKey + save_keys::TurnSuffix;

// A store written with the record in one key: a bot match after one turn each (the player's chance 26,
// the opponent's aces 3), the player's first roll 5 5 1 4 1 made.
const std::string kOneKeyStore = std::string(KESTRO_TESTS_DIR) + "/match/data/one_key_saved_bot_match.db";

std::string CopyOfOneKeyStore(const TempDir& dir) {
    const std::string file = dir.File("kestro.db");
    fs::copy_file(kOneKeyStore, file, fs::copy_options::overwrite_existing);
    return file;
}

std::optional<std::string> Row(const std::string& file, const std::string& key) {
    engine::ManualClock clock;
    auto opened = engine::SqliteKeyValueStore::Open(file, clock);
    EXPECT_TRUE(opened.store) << opened.result.message;
    return opened.store ? opened.store->Get(key) : std::nullopt;
}

void SetRows(const std::string& file, const std::vector<std::pair<std::string, std::string>>& rows) {
    engine::ManualClock clock;
    auto opened = engine::SqliteKeyValueStore::Open(file, clock);
    ASSERT_TRUE(opened.store) << opened.result.message;
    for (const auto& [key, value] : rows) opened.store->Set(key, value);
    ASSERT_TRUE(opened.store->Flush());
}

void Roll(GameOnStore& game, const std::array<int, 5>& faces) {
    game.rolls->Roll(std::span<const int>(faces), false);
    game.loop.Frames(1);  // the notification, then the group's save at the end of the frame
}

// The continue offer, then the restore: the dice placed, the roll count, the player to move, the cards.
void ExpectContinues(GameOnStore& game, const DiceFaces& faces, int roll, int player,
                     const std::vector<std::pair<DiceCombinationData, int>>& filled) {
    ASSERT_TRUE(game.save->IsGamemodeSaved(game.bot));
    game.StartMatch(true);
    game.loop.Frames(2);
    ASSERT_FALSE(game.save->LoadingInProgress);
    EXPECT_EQ(game.rolls->Faces(), faces);
    EXPECT_EQ(game.rolls->CurrentRoll(), roll);
    EXPECT_EQ(game.registry->Get<IntVariable>(match_assets::CurrentPlayerIndex).Value(), player);
    int scored = 0;
    for (int p = 0; p < 2; ++p)
        for (const auto& [key, value] : game.bot->PlayerScores[size_t(p)].playerScoreCard.ScoreData)
            scored += value != ScoreCard::kEmpty ? 1 : 0;
    EXPECT_EQ(scored, int(filled.size()));
    for (size_t p = 0; p < filled.size(); ++p)
        EXPECT_EQ(game.bot->GetPlayerScore(int(p), filled[p].first), filled[p].second) << "player " << p;
}

TEST(SavedMatchStore, ARecordOfOneKeyContinuesAndItsNextRollGoesToTheTurnKeyAlone) {
    TempDir dir;
    const std::string file = CopyOfOneKeyStore(dir);
    ASSERT_TRUE(Row(file, kRecordKey));
    ASSERT_FALSE(Row(file, kTurnKey));
    const std::vector<std::pair<DiceCombinationData, int>> filled = {
        {DiceCombinationData(DiceCombinationType::Chance, 0), 26},
        {DiceCombinationData(DiceCombinationType::Aces, 0), 3}};
    {
        GameOnStore game(file, 7, false);
        ASSERT_TRUE(game.Started()) << game.opened.message;
        ExpectContinues(game, {5, 5, 1, 4, 1}, 1, 0, filled);
        // The first save writes the record again (the players text holds this set-up's names); the
        // next roll changes the turn key alone.
        Roll(game, {6, 0, 6, 0, 0});  // 0 keeps a die as it lies
        const auto record = game.store->Get(kRecordKey);
        ASSERT_TRUE(record);
        Roll(game, {0, 0, 0, 0, 6});
        EXPECT_EQ(game.store->Get(kRecordKey), record) << "a roll rewrote the record";
        EXPECT_TRUE(game.store->Get(kTurnKey));
        for (const LogData& e : game.errors) ADD_FAILURE() << e.channel << ": " << e.GetMessage();
    }
    GameOnStore again(file, 8, false);
    ASSERT_TRUE(again.Started()) << again.opened.message;
    ExpectContinues(again, {6, 5, 6, 4, 6}, 3, 0, filled);
    for (const LogData& e : again.errors) ADD_FAILURE() << e.channel << ": " << e.GetMessage();
}

TEST(SavedMatchStore, RollsRewriteTheTurnAloneACommitBothAndARestartFindsTheLastOfThem) {
    TempDir dir;
    const std::string file = dir.File("kestro.db");
    std::string inMemory;
    {
        GameOnStore game(file, 7, false);
        ASSERT_TRUE(game.Started()) << game.opened.message;
        game.StartMatch(false);
        game.loop.Frames(1);
        EXPECT_FALSE(game.store->Get(kTurnKey)) << "a match that has not begun wrote a turn";

        // The first roll begins the saved match: the record's key holds it all.
        Roll(game, {3, 3, 5, 1, 6});
        const auto record = game.store->Get(kRecordKey);
        ASSERT_TRUE(record);
        EXPECT_EQ(*record, Serializer::Serialize(game.record->Value()));
        EXPECT_FALSE(game.store->Get(kTurnKey));

        for (const auto& faces : {std::array{0, 0, 2, 2, 2}, std::array{4, 0, 0, 0, 0}}) {
            Roll(game, faces);
            EXPECT_EQ(game.store->Get(kRecordKey), record);
            const auto turn = game.store->Get(kTurnKey);
            ASSERT_TRUE(turn);
            EXPECT_LT(turn->size(), 100u);
            EXPECT_EQ(Serializer::Serialize(ReadStoredRecord(*record, *turn)),
                      Serializer::Serialize(game.record->Value()));
        }

        // The commit, the opponent's whole turn, and back to the player: the cards changed twice.
        auto& select =
            game.registry->Get<ScoreCalculationChangedEvent>(match_assets::OnScoreCalculationChanged);
        select.Invoke(CombinationsUtility::GetMaximumScore(game.rolls->AvailableScoreCalculations()));
        game.hub->PlayScore();
        game.loop.Advance(10.0);
        ASSERT_EQ(game.registry->Get<IntVariable>(match_assets::CurrentPlayerIndex).Value(), 0);
        EXPECT_NE(game.store->Get(kRecordKey), record);
        Roll(game, {1, 1, 1, 2, 2});
        inMemory = Serializer::Serialize(game.record->Value());
        for (const LogData& e : game.errors) ADD_FAILURE() << e.channel << ": " << e.GetMessage();
    }
    GameOnStore again(file, 8, false);
    ASSERT_TRUE(again.Started()) << again.opened.message;
    EXPECT_EQ(Serializer::Serialize(again.record->Value()), inMemory);
    EXPECT_TRUE(again.save->IsGamemodeSaved(again.bot));
    for (const LogData& e : again.errors) ADD_FAILURE() << e.channel << ": " << e.GetMessage();
}

// Whatever the turn key holds, the match continued is the record's own or the turn's laid over the
// very cards it was played on; never a mix of two saves, never a record that fails its checks.
TEST(SavedMatchStore, ATurnThatIsNotItsRecordsNeverReachesTheMatch) {
    TempDir dir;
    const std::string record = Row(CopyOfOneKeyStore(dir), kRecordKey).value_or("");
    const MatchData own = CustomSerializer_MatchData::Deserialize(record);
    const std::string fingerprint = PlayersTextFingerprint(own.ps);
    auto turnText = [](const std::string& dice, const std::string& hash) {
        return R"({"d":)" + dice + R"(,"cr":2,"cp":0,"psHash":")" + hash + R"("})";
    };
    const std::string fiveDice = R"([{"v":2},{"v":2},{"v":2},{"v":2},{"v":3}])";
    MatchData deleted = own;
    deleted.d.clear();
    struct Case {
        const char* name;
        std::string record;
        std::string turn;
        bool laid;     // the turn's dice, count and player are the match's
        bool offered;  // the continue offer is there
        bool logged;   // an error names what was left out
    } cases[] = {
        {"its own turn", record, turnText(fiveDice, fingerprint), true, true, false},
        {"a turn of other cards", record, turnText(fiveDice, PlayersTextFingerprint(own.ps + " ")), false,
         true, true},
        {"a turn without dice", record, turnText("[]", fingerprint), false, true, true},
        {"a turn that does not read", record, R"({"d":7,"cr":2})", false, true, true},
        {"a turn beside a deleted match", CustomSerializer_MatchData::Serialize(deleted),
         turnText(fiveDice, fingerprint), false, false, false},
        // Laid, as it belongs, then refused with the rest of the record as any broken record is.
        {"its own turn with a face of 9", record,
         turnText(R"([{"v":9},{"v":2},{"v":2},{"v":2},{"v":3}])", fingerprint), true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = CopyOfOneKeyStore(dir);
        SetRows(file, {{kRecordKey, c.record}, {kTurnKey, c.turn}});
        GameOnStore game(file, 7, false);
        ASSERT_TRUE(game.Started()) << game.opened.message;
        const MatchData& loaded = game.record->Value();
        const MatchData stored = CustomSerializer_MatchData::Deserialize(c.record);
        EXPECT_EQ(loaded.ps, stored.ps);
        if (c.laid) {
            EXPECT_EQ(loaded.cr, 2);
            ASSERT_EQ(loaded.d.size(), 5u);
            EXPECT_EQ(loaded.d[4].v, 3);
        } else {
            EXPECT_EQ(Serializer::Serialize(loaded), Serializer::Serialize(stored));
        }
        EXPECT_EQ(game.save->IsGamemodeSaved(game.bot), c.offered);
        EXPECT_EQ(!game.errors.empty(), c.logged);
        if (c.offered) {
            game.StartMatch(true);
            game.loop.Frames(2);
            EXPECT_EQ(game.rolls->CurrentRoll(), c.laid ? 2 : 1);
        }
    }
}

}  // namespace
}  // namespace kestro::testing
