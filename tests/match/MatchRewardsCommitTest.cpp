// The running game credits a finished match's rewards in the store commit that completes it: once the
// completion returns, before any further frame, the store file holds the save deleted, the match
// counted and its rewards paid with their record, all from one commit; the results read that list.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/Game.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/TempDir.h"
#include "foundation/FoundationContent.h"
#include "foundation/StorageSystem.h"
#include "match/GameModeSolo.h"
#include "match/MatchContent.h"
#include "match/SaveSystem.h"
#include "match/SavedMatch.h"
#include "match/results/MatchCompletedRewardsHandler.h"
#include "support/StoreRows.h"

namespace kestro {
namespace {

using testing::StoreNumber;

bool HoldsSavedSoloMatch(const testing::StoreRows& rows) {
    const std::string key = std::string(save_keys::SavedMatchPrefix) + match_mode_names::Solo;
    auto it = rows.find(key);
    if (it == rows.end()) return false;
    auto turn = rows.find(key + save_keys::TurnSuffix);
    return ReadStoredRecord(it->second, turn == rows.end() ? "" : turn->second).HasMatch();
}

TEST(MatchRewardsCommit, TheCompletionsOneCommitHoldsTheDeletedSaveTheCountAndTheRewards) {
    testing::TempDir dir;
    app::Options options;
    options.headless = true;
    options.dataDir = dir.Path().string();
    options.seed = 1;
    app::Game game(options);
    game.Start();
    game.Loop().Frames(1);
    AssetRegistry& registry = game.Registry();
    auto& storage = registry.Get<StorageSystem>(assets::StorageSystem);
    for (int i = 0; i < 600 && !storage.Initialized(); ++i) game.Loop().Frames(1);
    ASSERT_TRUE(storage.Initialized());

    auto& solo = registry.Get<GameModeSolo>(match_assets::GameModeSolo);
    registry.Get<GameModeBaseEvent>(match_assets::OnGameModeStartGame).Invoke(&solo);
    for (int i = 0; i < 600 && !solo.isInitialized; ++i) game.Loop().Frames(1);
    ASSERT_TRUE(solo.isInitialized);
    // Every box scored, the match not yet ended: the save holds it, as after the last commit.
    for (auto& [key, value] : solo.PlayerScores[0].playerScoreCard.ScoreData)
        if (key.diceCombinationType != DiceCombinationType::Bonus) value = 5;
    registry.Get<IntVariable>(match_assets::Turn).SetValue(13);
    registry.Get<SaveSystem>(match_assets::SaveSystem).SaveBetweenTurns();
    storage.SaveAll();
    // The game holds its store file alone: its rows and commits are seen through its own handle.
    auto* store = dynamic_cast<engine::SqliteKeyValueStore*>(&game.Context().store);
    ASSERT_NE(store, nullptr);
    const testing::StoreRows before = testing::ReadStoreRows(store->Handle());
    ASSERT_TRUE(HoldsSavedSoloMatch(before));
    int commits = 0;
    sqlite3_commit_hook(
        store->Handle(),
        [](void* count) {
            ++*static_cast<int*>(count);
            return 0;
        },
        &commits);

    solo.TriggerLevelComplete();
    sqlite3_commit_hook(store->Handle(), nullptr, nullptr);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(store->PendingCount(), 0u) << "nothing of the completion waits for a later commit";
    const testing::StoreRows after = testing::ReadStoreRows(store->Handle());
    EXPECT_FALSE(HoldsSavedSoloMatch(after));
    EXPECT_EQ(StoreNumber(after, "games_played_solo"), StoreNumber(before, "games_played_solo") + 1);
    // The embedded solo win list.
    EXPECT_EQ(StoreNumber(after, "coins"), StoreNumber(before, "coins") + 20);
    EXPECT_EQ(StoreNumber(after, "dice"), StoreNumber(before, "dice") + 1);
    ASSERT_TRUE(after.count("match_rewards_granted"));
    EXPECT_EQ(
        after.at("match_rewards_granted"),
        R"({"matches":1,"lines":[{"item":"coins","amount":20,"id":0},{"item":"dice","amount":1,"id":0}]})");

    auto& rewards = registry.Get<MatchCompletedRewardsHandler>(match_rewards_assets::Handler);
    rewards.Rewards.clear();
    rewards.GrantRewards();
    ASSERT_EQ(rewards.Rewards.size(), 2u);
    EXPECT_EQ(rewards.Rewards[0], (Kestro::ItemEntry{"coins", 20, 0}));
    EXPECT_NE(rewards.GetItemSprite(rewards.Rewards[0]), nullptr);
}

}  // namespace
}  // namespace kestro
