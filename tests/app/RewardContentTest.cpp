// The started game holds the reward lists, loot table and special win rewards of its embedded document,
// the retention calendar, and the no-ads entitlement wired into the interstitial attempt.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Game.h"
#include "economy/EconomyContent.h"
#include "economy/ItemEntryArrayVariable.h"
#include "economy/Items.h"
#include "economy/LootTableVariable.h"
#include "economy/SpecialRewardsData_Configurable.h"
#include "events/RetentionCalendarSystem.h"
#include "monetisation/AdsSystem.h"
#include "monetisation/MonetisationContent.h"
#include "monetisation/NoAdsHandler.h"

namespace kestro {
namespace {

TEST(RewardContent, TheStartedGameHasItsRewardConfigurationAndTheNoAdsEntitlement) {
    auto dir = std::filesystem::temp_directory_path() / ("kestro-rewards-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        app::Options options;
        options.headless = true;
        options.dataDir = dir.string();
        options.seed = 1;
        app::Game game(options);
        game.Start();
        game.Loop().Frames(1);  // the content is built once the first frame is drawn
        AssetRegistry& registry = game.Registry();
        auto& calendar = registry.Get<RetentionCalendarSystem>(economy_assets::RetentionCalendarSystem);
        // The systems start over a few frames after the splash.
        for (int i = 0; i < 600 && !calendar.Initialized(); ++i) game.Loop().Frames(1);
        Items& items = registry.Get<Items>(economy_assets::Items);

        auto& chest = registry.Get<Kestro::LootTableVariable_Configurable>(economy_assets::ChestLootTable);
        ASSERT_EQ(chest.Value().entries.size(), 3u);
        for (int i = 0; i < 50; ++i) {
            auto draw = chest.GetReward();
            ASSERT_TRUE(draw);
            EXPECT_NE(draw->entry.KestroResource(items), nullptr);
        }
        auto& list = registry.Get<Kestro::ItemEntryArrayVariable_Configurable>(economy_assets::ChestRewards);
        EXPECT_FALSE(list.Value().ItemsEntries.empty());
        auto& special = registry.Get<SpecialRewardsData_Configurable>(economy_assets::SpecialRewards);
        const SpecialRewardsGamemodeData* bot = special.Find("bot");
        ASSERT_NE(bot, nullptr);
        EXPECT_TRUE(bot->wheelReward.IsDue(3));
        EXPECT_TRUE(bot->scratchReward.IsDue(10));

        EXPECT_TRUE(calendar.Initialized());
        EXPECT_FALSE(calendar.IsEnded());

        // A seven-day pack's days reach the handler, and the interstitial attempt is refused.
        auto& handler = registry.Get<NoAdsHandler>(assets::NoAdsHandler);
        EXPECT_FALSE(handler.HasTemporarilyNoAdsActive());
        registry.Get<IntEvent>(assets::OnDaysWithNoAdsAwarded).Invoke(7);
        EXPECT_TRUE(handler.HasTemporarilyNoAdsActive());
        auto& ads = registry.Get<AdsSystem>(assets::AdsSystem);
        EXPECT_TRUE(ads.noAdsConditions.AnyConditionMet());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kestro
