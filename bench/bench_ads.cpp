// The ads' two hot paths: an interstitial's decision through every rule of the package with twenty
// loaded units (budget 5 us), and a rewarded ad from ShowRewardAd to its reward action when the platform
// reports at once, the main thread's dispatch included (budget 20 us).
#include <benchmark/benchmark.h>

#include <map>

#include "BenchContext.h"
#include "engine/Ads.h"
#include "foundation/AnalyticsCommands.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/RewardsAppStatus.h"
#include "monetisation/AdsSystem.h"
#include "monetisation/RewardedAdsHandler.h"

namespace {

using namespace kestro;

// The questions the rules ask of the command bus, answered as a started game would.
class Answers final : public Subsystem {
  public:
    // The three groups cover each command that ExecuteCommand below compares against; a new answer
    // from another group needs its type added here too.
    void AddSupportedCommandGroups() override {
        Commands = {AnalyticsCommands::Type(), RewardsAppCommands::Type(), AdsCommands::Type()};
    }
    // Commands are told apart by address, so the asker must pass the very static object named
    // here, not a copy. std::any_cast matches the held type exactly, so each answer's type matters
    // as much as its value: 12 is held as an int, and the ads-disabled reason has to be a
    // std::string, not a string literal. A command not listed gets an empty any.
    std::any ExecuteCommand(const Command& command, const std::any&) override {
        if (&command == &AnalyticsCommands::GetSessionCount) return 12;
        if (&command == &AnalyticsCommands::GetTimeSpent) return 4000;
        if (&command == &RewardsAppCommands::GetUserStatus) return UserStatus_Movarin::Movarin;
        if (&command == &AdsCommands::GetAdsDisabledReason) return std::string();
        return {};
    }
};

// A condition whose answer is set from outside. World makes two: gameCondition stays true, and
// noAds is switched to false.
class Always : public Condition {
  public:
    bool value = true;
    bool IsValid() override { return value; }
};

// The members initialise in declaration order after the base: the registry exists before the first
// Create, and platform stands before ads because its address is passed to it.
struct World : bench::BenchContext {
    engine::HeadlessAdMediation platform;
    ProcessesVariable& processes = registry.Create<ProcessesVariable>("Processes");
    AdsSystem& ads = registry.Create<AdsSystem>("AdsSystem", &platform);
    AdSystemConfigVariable& config = registry.Create<AdSystemConfigVariable>("AdsConfig");
    IntVariable& level = registry.Create<IntVariable>("Level");
    IntVariable& highCpm = registry.Create<IntVariable>("HighCpm");
    Always& noAds = registry.Create<Always>("NoAds");
    Always& gameCondition = registry.Create<Always>("GameCondition");
    QuelloryGameConfig_AdsTools& tools = registry.Create<QuelloryGameConfig_AdsTools>("GameConfig_AdsTools");
    IntArrayVariable& stamps = registry.Create<IntArrayVariable>("Stamps");
    GenericPopupEvent& open = registry.Create<GenericPopupEvent>("OpenPopup");
    SimpleEvent& close = registry.Create<SimpleEvent>("ClosePopup");
    RewardedAdsHandler& rewarded = registry.Create<RewardedAdsHandler>("RewardedAdsHandler");

    World() {
        // The figures repeat, so the top is shared and the pick has ties to go through: 0.5 + i %
        // 7 peaks at 6.5 for inter_6 and inter_13, and 0.5 + i % 5 peaks at 4.5 for four rewarded
        // units.
        for (int i = 0; i < 20; ++i) {
            platform.AddUnit({"inter_" + std::to_string(i), engine::AdFormat::Interstitial, false},
                             {true, 0.5 + i % 7, "net"});
            platform.AddUnit({"rew_" + std::to_string(i), engine::AdFormat::Rewarded, false},
                             {true, 0.5 + i % 5, "net"});
        }
        // This condition counts against showing ads, so it has to be false for the decision to
        // pass, while gameCondition has to stay true.
        noAds.value = false;
        ads._config = &config;
        ads.adHighCpmImpressionsShown = &highCpm;
        // Both level pointers share one variable, so the single SetValue(10) below moves the
        // progress level and the current level together.
        ads.lastProgressLevel = &level;
        ads.currentLevel = &level;
        ads.noAdsConditions._conditions = {&noAds};
        ads.interstitialConditions._conditions = {&gameCondition};
        tools.globalInputBlocker = &processes;
        tools.maxRewardedAdsTimestampsCount = 50;
        rewarded._adsSystem = &ads;
        rewarded._config = &tools;
        rewarded._onOpenGenericPopup = &open;
        rewarded._onCloseGenericPopup = &close;
        rewarded._rewardedAdsTimestamps = &stamps;
        // The facade and its answers are in place before EnableAll and Initialize, so a question
        // asked during start-up already finds them.
        ctx.facade.CreateInstance();
        ctx.facade.AddSystem(std::make_unique<Answers>());
        registry.EnableAll();
        // Every rule is asked and passes: levels, sessions and time above their starts, no recent ad.
        config.objectValue = AdSystemConfig{false, 2, 2, 300, 90.0f, 60, 2, 3};
        level.SetValue(10);
        ads.Initialize();
        // Work that Initialize leaves on the loop gets two frames to run before the timers are
        // moved and the first decision is asked.
        loop.Step();
        loop.Step();
        // Time is manual here, so the waits are passed by hand: 1000 is more than any figure in
        // the config above, the largest being 300.
        ads.interstitialAds.lastShowTimer->AddTime(1000);
        ads.interstitialAds.lastAdBreakShowTimer->AddTime(1000);
    }
};

// Decide returns the reason for a refusal, and an empty string means the ad may show. The ad is
// picked but not shown, so the timers are not restarted and each iteration meets the same state.
void BM_InterstitialDecisionThroughEveryRule(benchmark::State& state) {
    World w;
    bool forced = false;
    for (auto _ : state) {
        std::string refusal = w.ads.interstitialAds.Decide("level_complete", forced, true);
        const QY_Ad* ad = w.ads.interstitialAds.HighestRevenueLoadedAd();
        // A refusal could leave the rules early and time a shorter path, so it fails the run
        // instead of giving a figure that looks too good.
        if (!refusal.empty() || !ad) state.SkipWithError("the decision refused");
        benchmark::DoNotOptimize(ad);
    }
}
BENCHMARK(BM_InterstitialDecisionThroughEveryRule);

void BM_ShowRewardAdToTheRewardAction(benchmark::State& state) {
    World w;
    int64_t rewards = 0;
    for (auto _ : state) {
        w.rewarded.ShowRewardAd("bonus_roll", [&rewards] { ++rewards; }, {}, {});
        // The loop is not stepped here, so this call delivers what the ad's callbacks queued for
        // the main thread. It keeps each reward within the iteration that asked for it.
        w.ctx.dispatcher.Update();
    }
    // The count must match exactly: after 1000 iterations, 999 rewards fail the run and so do
    // 1001.
    if (rewards != int64_t(state.iterations())) state.SkipWithError("a reward did not arrive");
    state.counters["rewards"] = double(rewards);
}
BENCHMARK(BM_ShowRewardAdToTheRewardAction);

}  // namespace
