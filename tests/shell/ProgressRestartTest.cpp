// Progress and balances survive a restart on the SQLite store: a whole content set over a real file.
#include <gtest/gtest.h>

#include "dice/DiceContent.h"
#include "economy/EconomyContent.h"
#include "economy/KestroResource.h"
#include "engine/AppLifecycle.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/SqliteKeyValueStore.h"
#include "engine/TempDir.h"
#include "foundation/FoundationContent.h"
#include "foundation/GameContext.h"
#include "foundation/StorageSystem.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"
#include "match/MatchContent.h"
#include "shell/GamesPlayedHandler.h"
#include "shell/ProgressContent.h"

namespace kestro {
namespace {

// One run of the game's content over the store file: open, load, play, close.
struct GameRun {
    // The loop, clock, random source, logs and store come before the context and the registry,
    // because the context is built from references to them and they have to outlive it.
    engine::FrameLoop loop;
    engine::ManualClock clock;
    // A fixed seed keeps the random choices of a run repeatable.
    engine::Random random{11};
    engine::EngineLog engineLog;
    engine::RecordingCrashReporter crash;
    engine::AppLifecycle lifecycle;
    engine::SqliteKeyValueStore::Opened opened;
    std::unique_ptr<GameContext> ctx;
    std::unique_ptr<AssetRegistry> registry;

    // The store is opened in the initialiser list, so it is ready when the body passes it to the
    // context. Two runs given the same file see the same stored data.
    explicit GameRun(const std::string& file) : opened(engine::SqliteKeyValueStore::Open(file, clock)) {
        engineLog.SetWriter([](engine::EngineLogLevel, std::string_view) {});
        ctx = std::make_unique<GameContext>(loop, clock, random, engineLog, crash, *opened.store, lifecycle);
        ctx->dispatcher.Attach();
        registry = std::make_unique<AssetRegistry>(*ctx);
        FoundationContentOptions options;
        // The storage is handed the result of the opening as well as the store. Both are plain
        // pointers into the opened member, which keeps ownership.
        options.storeOpen = &opened.result;
        options.sqliteStore = opened.store.get();
        CreateFoundationContent(*registry, options);
        // Has to come before the match content, which otherwise makes a plain name that is not
        // saved; the progress content then refuses to start with a MissingAssetError.
        CreatePlayerName(*registry);
        CreateDiceContent(*registry);
        CreateMatchContent(*registry);
        CreateProgressContent(*registry);
        CreateEconomyContent(*registry);
        registry->EnableAll();
        // Loading needs the assets enabled, and it has to be done before the systems-started event
        // below, so that whatever reacts to that event already sees the stored values.
        Storage().Initialize();
        loop.Frames(1);
        registry->Get<SimpleEvent>(assets::MainInitHandled).Invoke();  // the systems have started
        loop.Frames(1);
    }
    // The assets are disabled while the context is still alive, then the registry goes before the
    // context it was built on. The store is released last, with the opened member, which lets the
    // next run open the file.
    ~GameRun() {
        registry->DisableAll();
        registry.reset();
        ctx.reset();
    }

    StorageSystem& Storage() { return registry->Get<StorageSystem>(assets::StorageSystem); }
    GamesPlayedHandler& Games() {
        return registry->Get<GamesPlayedHandler>(progress_assets::GamesPlayedHandler);
    }
    GameModeBase& Mode(const char* name) { return registry->Get<GameModeBase>(name); }
    int Int(const char* name) { return registry->Get<IntVariable>(name).Value(); }
    KestroResource& Currency(const char* name) { return registry->Get<KestroResource>(name); }

    // Completes a match without playing it: the mode is made current, each side gets one score,
    // and the completed event is raised. With 240 and 200 the local player, at index 0, wins by
    // 40.
    void FinishMatch(const char* modeName, int local, int opponent) {
        GameModeBase& mode = Mode(modeName);
        registry->Get<GameplayHandler>(match_assets::GameplayHandler).SetGameMode(&mode);
        // Scores of the previous match would otherwise keep indexes 0 and 1, and the new ones
        // would be ignored.
        mode.PlayerScores.clear();
        mode.PlayerScores.emplace_back("Ann");
        mode.PlayerScores.emplace_back("Bot");
        const DiceCombinationData chance(DiceCombinationType::Chance, 0);
        mode.PlayerScores[0].playerScoreCard.ScoreData[chance] = local;
        mode.PlayerScores[1].playerScoreCard.ScoreData[chance] = opponent;
        registry->Get<SimpleEvent>(match_assets::OnMatchCompleted).Invoke();
    }
};

TEST(ProgressRestartTest, ProgressAndBalancesSurviveARestart) {
    testing::TempDir dir;
    const std::string file = dir.File("kestro.db");
    std::string name;
    {
        // The braces matter: the first run has to be destroyed before the second one opens the
        // same file.
        GameRun first(file);
        ASSERT_TRUE(first.opened.store);
        // The file is new, so there was nothing to load and the start balances apply.
        EXPECT_FALSE(first.Storage().loaded());
        EXPECT_EQ(first.Currency(economy_assets::Coins).Value(), 100);  // a first start's balance
        first.FinishMatch(match_assets::GameModeBot, 240, 200);
        first.FinishMatch(match_assets::GameModeBot, 150, 150);
        first.FinishMatch(match_assets::GameModeSolo, 300, 0);
        first.Currency(economy_assets::Coins).Award(50, "match_completed");
        // Spends the whole start balance of 20, so that the second run has a stored 0 to tell
        // apart from a missing value.
        ASSERT_TRUE(first.Currency(economy_assets::Dice).TrySpend(20, "booster"));
        name = first.registry->Get<StringVariable>(match_assets::PlayerName).Value();
        first.loop.Frames(1);  // the player's group saves once a frame
    }
    GameRun second(file);
    EXPECT_TRUE(second.Storage().loaded());
    auto& games = second.Games();
    EXPECT_EQ(games[&second.Mode(match_assets::GameModeBot)], 2);
    EXPECT_EQ(games[&second.Mode(match_assets::GameModeSolo)], 1);
    EXPECT_EQ(games.GetWonGames(&second.Mode(match_assets::GameModeBot)), 1);
    // Three counted matches give level 3: a win and a draw with the bot, and one solo game. Only
    // the win counts as won, since 150 against 150 is a draw.
    EXPECT_EQ(second.Int(progress_assets::CurrentLevel), 3);
    EXPECT_EQ(second.Int(progress_assets::GamesWon), 1);
    EXPECT_EQ(second.Int(progress_assets::HighestScore), 300);
    // The average covers all three matches: (240 + 150 + 300) / 3 = 230.
    EXPECT_FLOAT_EQ(second.registry->Get<FloatVariable>(progress_assets::AverageScore).Value(), 230.0f);
    // Stored balances stand, including a spent-out 0; no start balance on a later start.
    EXPECT_EQ(second.Currency(economy_assets::Coins).Value(), 150);
    EXPECT_EQ(second.Currency(economy_assets::Dice).Value(), 0);
    EXPECT_EQ(second.registry->Get<StringVariable>(match_assets::PlayerName).Value(), name);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(name.rfind("Player#", 0), 0u);
}

// An install of the older game: its entries under the older keys and no marker of ours. The first
// start takes the older balance, writes every variable and the marker; later starts keep what the
// player has since, though the older entries are still in the store.
TEST(ProgressRestartTest, AnOlderInstallIsMigratedOnceAndEverythingIsWritten) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> legacy;
        int coins;
    };
    const Case cases[] = {
        {"coins_and_opens", {{"Coins", "555"}, {"NumTimesOpened", "7"}}, 555},
        {"coins_only", {{"Coins", "42"}}, 42},
        {"opens_only", {{"NumTimesOpened", "3"}}, 100},  // nothing to take: the start balance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own directory, so no marker or balance is carried over from the case
        // before.
        testing::TempDir dir;
        const std::string file = dir.File("kestro.db");
        {
            // The older entries are written straight to the store, without a GameRun, because a
            // run would write the marker as well.
            engine::ManualClock clock;
            auto older = engine::SqliteKeyValueStore::Open(file, clock);
            ASSERT_TRUE(older.store);
            for (const auto& [key, value] : c.legacy) older.store->Set(key, value);
            // Flushed before the store closes, so that the entries are in the file when the first
            // run opens it.
            ASSERT_TRUE(older.store->Flush());
        }
        {
            GameRun first(file);
            EXPECT_TRUE(first.Storage().migrated);
            EXPECT_TRUE(first.Storage().loaded());  // not a first game
            EXPECT_EQ(first.Currency(economy_assets::Coins).Value(), c.coins);
            // None of the cases has an older entry for dice, so this balance is the usual start
            // value.
            EXPECT_EQ(first.Currency(economy_assets::Dice).Value(), 20);
            auto& store = *first.opened.store;
            // Read from the store itself, not from the variable. The new key is "coins", separate
            // from the older "Coins".
            EXPECT_EQ(store.Get("coins"), std::to_string(c.coins));
            EXPECT_EQ(store.Get("dice"), "20");  // every member is written, changed or not
            EXPECT_EQ(store.Get("current_level"), "0");
            EXPECT_EQ(store.Get(StorageSystem::MarkerKey), "true");
            // Spending everything makes a repeated migration visible: in the first case the second
            // run would show 555 again instead of 0.
            ASSERT_TRUE(first.Currency(economy_assets::Coins).TrySpend(c.coins, "booster"));
            // The balance is saved on this frame; without it the second run would load the amount
            // from before the spending.
            first.loop.Frames(1);
        }
        GameRun second(file);
        EXPECT_FALSE(second.Storage().migrated);
        EXPECT_EQ(second.Currency(economy_assets::Coins).Value(), 0);
    }
}

}  // namespace
}  // namespace kestro
