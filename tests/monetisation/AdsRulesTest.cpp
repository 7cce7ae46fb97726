// The ads package's rules for an interstitial and a rewarded attempt: every refusal code in the order
// the rules run, the high-revenue force, the "ad_break" placement, pacing and the interstitial that
// stands in for a rewarded ad.
#include <gtest/gtest.h>

#include <map>

#include "foundation/AnalyticsCommands.h"
#include "foundation/AttributionCommands.h"
#include "foundation/AwaitablePromises.h"
#include "foundation/RewardsAppStatus.h"
#include "monetisation/AdsHandler.h"
#include "monetisation/MonetisationTestWorld.h"
#include "shell/GamesPlayedHandler.h"

namespace kestro::testing {
namespace {

using engine::AdFormat;

// Answers the command bus's questions from a table the test fills.
class AnswersSubsystem final : public Subsystem {
  public:
    // Keyed by the command's address, so a question finds its answer only when it is asked with
    // the very same Command object.
    std::map<const Command*, std::any> answers;
    std::vector<std::type_index> groups;
    // `groups` has to be filled before this is called, which is why SetUp sets it before handing
    // the subsystem to the facade.
    void AddSupportedCommandGroups() override { Commands = groups; }
    std::any ExecuteCommand(const Command& command, const std::any&) override {
        auto it = answers.find(&command);
        // A command without an entry gets an empty `std::any`, so a test only fills in the answers
        // its rule depends on.
        return it == answers.end() ? std::any() : it->second;
    }
};

// A condition whose answer the test sets.
class FixedCondition : public Condition {
  public:
    bool valid = false;
    bool IsValid() override { return valid; }
};

class AdsRulesTest : public AdsTest {
  public:
    // Public for the table's arrangements.
    using AdsTest::platform;
    AdSystemConfigVariable& config = registry.Create<AdSystemConfigVariable>("AdsConfig");
    DynamicAllocationVariable& allocation =
        registry.Create<DynamicAllocationVariable>("AdsDynamicAllocation");
    IntVariable& highCpmShown = registry.Create<IntVariable>("AdHighCpmShown");
    IntVariable& level = registry.Create<IntVariable>("Level");
    FixedCondition& noAds = registry.Create<FixedCondition>("NoAdsFixed");
    FixedCondition& gameCondition = registry.Create<FixedCondition>("Condition_Ad_StartGame");
    // Right after a no-ads period: a shown ad would bring the ads-are-back popup.
    BoolVariable& hadNoAds = registry.Create<BoolVariable>("HadNoAdsActive");
    BoolVariable& popupShown = registry.Create<BoolVariable>("AdsAreBackPopupShown");
    AwaitablePromise& adsAreBack = registry.Create<AwaitablePromise>("ShowAdsAreBackPopup");
    int popups = 0;
    AnswersSubsystem* answers = nullptr;

    void SetUp() override {
        ads._config = &config;
        ads._dynamicAllocation = &allocation;
        ads.adHighCpmImpressionsShown = &highCpmShown;
        // Both level fields point to the same variable, so one `level.SetValue` moves the last
        // progress level and the current one together.
        ads.lastProgressLevel = &level;
        ads.currentLevel = &level;
        ads.noAdsConditions._conditions = {&noAds};
        ads.interstitialConditions._conditions = {&gameCondition};
        // The neutral start: the game's condition holds and the no-ads condition does not, so
        // neither refuses until a test flips it.
        gameCondition.valid = true;
        interstitials._hadNoAdsActive = &hadNoAds;
        interstitials._adsAreBackPopupShown = &popupShown;
        interstitials._onShowAdsAreBackPopup = &adsAreBack;
        // Counts how often the popup is asked for and returns a finished task, so the
        // interstitial's caller is not kept waiting for a popup that no one closes.
        adsAreBack.Set([this] {
            ++popups;
            return detail::CompletedTask();
        });
        auto sub = std::make_unique<AnswersSubsystem>();
        sub->groups = {AnalyticsCommands::Type(), RewardsAppCommands::Type()};
        // The pointer is taken before the move below. From then on the facade owns the subsystem,
        // and `answers` only borrows it.
        answers = sub.get();
        ctx.facade.AddSystem(std::make_unique<AdsCommandsSubsystem>(ads));
        ctx.facade.AddSystem(std::move(sub));
        AdsTest::SetUp();
        // These come after the base SetUp so that they hold whatever it left in the variables.
        // Each test starts from a default config and sets only the limits it needs.
        config.objectValue = {};
        hadNoAds.SetValue(true);
        popupShown.SetValue(false);
    }
    // A later answer to the same command replaces the earlier one. `std::any` keeps the exact type
    // it is given and does not convert, so the value must have the type the asking code reads, as
    // with the int 2 for the session count.
    void Answer(const Command& command, std::any value) { answers->answers[&command] = std::move(value); }

    // One interstitial attempt straight to the package: its result text, after checking that it called
    // back exactly once.
    std::string Attempt(const std::string& placement = "level_complete") {
        int closes = 0;
        std::string result;
        // Goes past `interstitials`, so neither its input block nor its ads-are-back popup takes
        // part. The frame that follows lets a callback put off to the next frame arrive before the
        // count is checked.
        ads.interstitialAds.AttemptShow(
            placement, [&] { ++closes; }, result, true, 0, {}, false);
        world->Frames(1);
        EXPECT_EQ(closes, 1) << result;
        return result;
    }
    // Keeps three results apart: no event sent, an event without a status, and an event whose
    // status is the empty string. The last one is a real result, for an attempt with nothing
    // loaded.
    std::string LastStatus() const {
        auto sent = analytics.Named("ad_show_attempt");
        if (sent.empty()) return "(none)";
        const engine::AnalyticsValue* status = sent.back()->Find("status");
        return status ? std::get<std::string>(*status) : "(no status)";
    }
};

// `arrange` is a plain function pointer, so its lambdas cannot capture. They reach the world only
// through the fixture passed in, which is why the fixture's members are public.
struct RefusalCase {
    const char* expected;
    void (*arrange)(AdsRulesTest&);
};

// The order of the rows is the order in which the rules are expected to run, and the test relies
// on it. A new rule's row belongs at the rule's own place, and `kNoUnitsCase` has to move along if
// the row goes in above that one.
const RefusalCase kRefusals[] = {
    {"conditions_violated_NOT_INITIALIZED_MEDIATION_NOT_INITIALIZED",
     [](AdsRulesTest& t) { t.platform->initializeSucceeds = false; }},
    {"conditions_violated_NOT_INITIALIZED_ADS_DISABLED_CONFIG",
     [](AdsRulesTest& t) { t.config.objectValue.ads_disabled = true; }},
    {"conditions_violated_NOT_INITIALIZED_NO_VALID_AD_UNITS", [](AdsRulesTest&) {}},
    {"conditions_violated_MOVARIN_BANNED",
     [](AdsRulesTest& t) { t.Answer(RewardsAppCommands::GetUserStatus, UserStatus_Movarin::Banned); }},
    {"conditions_violated_NO_ADS_PURCHASED", [](AdsRulesTest& t) { t.noAds.valid = true; }},
    {"conditions_violated_INTERSTITIAL_START",
     [](AdsRulesTest& t) { t.config.objectValue.interstitial_start = 3; }},
    {"conditions_violated_ADDITIONAL_INTERSTITIAL_CONDITION_CONDITION_AD_STARTGAME",
     [](AdsRulesTest& t) { t.gameCondition.valid = false; }},
    {"conditions_violated_RECENTLY_WATCHED",
     [](AdsRulesTest& t) { t.config.objectValue.min_time_between_ads = 30; }},
    {"conditions_violated_RECENTLY_WATCHED_AD_BREAK",
     [](AdsRulesTest& t) { t.config.objectValue.ad_break_postad_exclusion_time = 30; }},
    {"conditions_violated_NOT_ENOUGH_USER_SESSIONS",
     [](AdsRulesTest& t) {
         // Two sessions against a start of 3 is one short, the nearest value that is still
         // refused.
         t.config.objectValue.interstitial_session_start = 3;
         t.Answer(AnalyticsCommands::GetSessionCount, 2);
     }},
    {"conditions_violated_NOT_ENOUGH_TIME_SPENT",
     [](AdsRulesTest& t) {
         // 59 against a start of 60 is again just short of the limit.
         t.config.objectValue.interstitial_time_start = 60;
         t.Answer(AnalyticsCommands::GetTimeSpent, 59);
     }},
};
// Zero-based index of the NO_VALID_AD_UNITS row. Its `arrange` is empty because the rule is broken
// by adding no unit, which the test body does itself.
constexpr size_t kNoUnitsCase = 2;

class AdsRefusalTest : public AdsRulesTest, public ::testing::WithParamInterface<size_t> {};

// Case i breaks its own rule and every later one: the code of the first rule in order wins. The
// caller is called back once, input comes back and "ad_show_attempt" carries the code.
TEST_P(AdsRefusalTest, TheFirstBrokenRuleRefusesWithItsCode) {
    const size_t index = GetParam();
    SCOPED_TRACE(kRefusals[index].expected);
    // Only case 2 runs without a unit. Cases 0 and 1 do get one, so there the refusal comes from
    // the mediation or the config and not from a lack of units.
    if (index != kNoUnitsCase) platform->AddUnit({"inter", AdFormat::Interstitial, false}, {true, 1, "net"});
    // Case 8, for example, arranges rows 8, 9 and 10: the ad-break pacing, the sessions and the
    // time spent are all broken, while rows 0 to 7 stay met. The expected code is then
    // RECENTLY_WATCHED_AD_BREAK. If a later rule ran too early, its code would show up instead.
    for (size_t later = index; later < std::size(kRefusals); ++later)
        if (later != kNoUnitsCase || index == kNoUnitsCase) kRefusals[later].arrange(*this);
    // Started only after the arrangement, so that a mediation told to fail its initialisation does
    // so from the beginning.
    Start();
    int completed = 0;
    interstitials.ShowInterstitial(
        "level_complete", [&] { ++completed; }, 0);
    world->Frames(2);
    EXPECT_EQ(completed, 1);
    // A refusal has to release the input block as a shown ad does, or the player would be left
    // unable to tap.
    EXPECT_EQ(blocker.HeldAmount(InterstitialsAdsHandler::kProcessName), 0);
    EXPECT_TRUE(platform->Shows().empty());
    EXPECT_EQ(popups, 0) << "a refused attempt brings no ads-are-back popup";
    EXPECT_FALSE(popupShown.Value());
    EXPECT_EQ(LastStatus(), kRefusals[index].expected);
    // Counted before the direct Attempt() below, which sends an event of its own.
    ASSERT_EQ(analytics.Count("ad_show_attempt"), 1u);
    const auto* sent = analytics.Named("ad_show_attempt")[0];
    EXPECT_EQ(*sent->Find("format"), engine::AnalyticsValue(std::string("interstitial")));
    EXPECT_EQ(*sent->Find("placement"), engine::AnalyticsValue(std::string("level_complete")));
    EXPECT_NE(sent->Find("level"), nullptr);
    // The package asked directly must refuse with the same text that the event carried as its
    // status.
    EXPECT_EQ(Attempt(), kRefusals[index].expected);
}

// The range stops before its end value, so a row added to the table becomes a test of its own
// without a change here.
INSTANTIATE_TEST_SUITE_P(EveryCode, AdsRefusalTest, ::testing::Range<size_t>(0, std::size(kRefusals)));

// Revenue 3 of "b" and "c" beats the 1 of "a". Between the two equals, "b" wins because it was
// added first.
TEST_F(AdsRulesTest, WithEveryRuleMetTheHighestRevenueAdShowsAndTheFirstWinsATie) {
    platform->AddUnit({"a", AdFormat::Interstitial, false}, {true, 1, "net"});
    platform->AddUnit({"b", AdFormat::Interstitial, false}, {true, 3, "net"});
    platform->AddUnit({"c", AdFormat::Interstitial, false}, {true, 3, "net"});
    Start();
    EXPECT_EQ(Attempt(), "AttemptShow: level_complete");
    ASSERT_EQ(platform->Shows().size(), 1u);
    EXPECT_EQ(platform->Shows()[0].unitId, "b");
    EXPECT_EQ(LastStatus(), "shown");
    // This attempt goes through the handler, unlike the direct one above. So two ads have been
    // shown by now, but only this one can ask for the popup, and the count is 1.
    interstitials.ShowInterstitial("level_complete", {}, 0);
    world->Frames(3);
    EXPECT_EQ(popups, 1) << "the first ad shown after the period";

    // With nothing loaded the rules are still met, so the result text reads like a normal attempt.
    // Only the empty status and the unchanged two shows tell that no ad came.
    for (const char* id : {"a", "b", "c"}) platform->SetLoadState(id, {false, 0, ""});
    EXPECT_EQ(Attempt(), "AttemptShow: level_complete");
    EXPECT_EQ(LastStatus(), "");  // nothing loaded: an attempt with an empty status
    EXPECT_EQ(platform->Shows().size(), 2u);
}

TEST_F(AdsRulesTest, AdBreakSkipsStartLevelAndPacingButNotTheGamesConditions) {
    platform->AddUnit({"inter", AdFormat::Interstitial, false}, {true, 1, "net"});
    Start();
    // Set after Start(): the rules read the config at each attempt, so a changed limit takes
    // effect without a restart.
    config.objectValue.interstitial_start = 5;
    config.objectValue.min_time_between_ads = 100;
    config.objectValue.ad_break_postad_exclusion_time = 100;
    EXPECT_EQ(Attempt("ad_break"), "AttemptShow: ad_break");
    // The game's own conditions still bind an ad break, so the same placement that has just shown
    // an ad is now refused.
    gameCondition.valid = false;
    EXPECT_EQ(Attempt("ad_break"),
              "conditions_violated_ADDITIONAL_INTERSTITIAL_CONDITION_CONDITION_AD_STARTGAME");
}

TEST_F(AdsRulesTest, AForcedHighRevenueAdSkipsStartLevelConditionsAndPacingUpToItsCount) {
    platform->AddUnit({"plain", AdFormat::Interstitial, false}, {true, 1, "net"});
    platform->AddUnit({"high", AdFormat::Interstitial, true}, {true, 5, "net"});
    Start();
    // Two forced impressions from level 4 on. The start level of 9, the 100 seconds of pacing and
    // the failed game condition below would each refuse an ordinary ad, so a show can only come
    // from the force.
    config.objectValue.ad_high_cpm_force_impressions = 2;
    config.objectValue.ad_high_cpm_start = 4;
    config.objectValue.interstitial_start = 9;
    config.objectValue.min_time_between_ads = 100;
    gameCondition.valid = false;
    level.SetValue(3);
    EXPECT_EQ(Attempt(), "conditions_violated_INTERSTITIAL_START") << "below the force's level";
    // The force's start level is inclusive: 4 is enough where 3 was not.
    level.SetValue(4);
    EXPECT_EQ(Attempt(), "AttemptShow: level_complete");
    EXPECT_EQ(Attempt(), "AttemptShow: level_complete");
    // Each forced show adds one, from 0 to 2. At 2 the force no longer applies, and level 4 falls
    // back under the ordinary start of 9.
    EXPECT_EQ(highCpmShown.Value(), 2);
    EXPECT_EQ(Attempt(), "conditions_violated_INTERSTITIAL_START") << "the count is used up";
    EXPECT_EQ(platform->Shows().size(), 2u);
    // The no-ads conditions come before the force.
    highCpmShown.SetValue(0);
    // The count was put back to 0, so the force would apply again at level 4. The refusal
    // therefore comes from the no-ads condition alone.
    noAds.valid = true;
    EXPECT_EQ(Attempt(), "conditions_violated_NO_ADS_PURCHASED");
}

TEST_F(AdsRulesTest, AShownAdRestartsOnlyItsOwnStopwatch) {
    platform->AddUnit({"inter", AdFormat::Interstitial, false}, {true, 1, "net"});
    Start();
    config.objectValue.min_time_between_ads = 10;
    config.objectValue.ad_break_postad_exclusion_time = 5;
    // The stopwatches hold ads back even before a first ad is shown, as the pacing rows of the
    // refusal table rely on. 10.5 seconds takes both past their limits of 10 and 5.
    world->Advance(10.5);
    EXPECT_EQ(Attempt("ad_break"), "AttemptShow: ad_break");
    // The ad break's own stopwatch restarted, the other did not.
    EXPECT_EQ(Attempt(), "conditions_violated_RECENTLY_WATCHED_AD_BREAK");
    // Takes the ad-break stopwatch past its 5 seconds. The general one has been running all along,
    // so the next attempt shows and restarts that one.
    world->Advance(5.5);
    EXPECT_EQ(Attempt(), "AttemptShow: level_complete");
    EXPECT_EQ(Attempt(), "conditions_violated_RECENTLY_WATCHED");
    world->Advance(9.0);
    EXPECT_EQ(Attempt(), "conditions_violated_RECENTLY_WATCHED") << "just before the deadline";
    // 9.0 and 1.1 make 10.1 seconds since the last show, just over the limit of 10. The refused
    // attempts in between must not have restarted the stopwatch, or this one would be refused too.
    world->Advance(1.1);
    EXPECT_EQ(Attempt(), "AttemptShow: level_complete");
}

TEST_F(AdsRulesTest, TheAdsDisabledReasonAnswersOnTheCommandBus) {
    platform->AddUnit({"inter", AdFormat::Interstitial, false}, {true, 1, "net"});
    Start();
    // The fallback "?" differs from the expected empty reason, so a command that nobody answers
    // cannot pass for "not disabled".
    EXPECT_EQ(ctx.facade.ExecuteWithDefault<std::string>(AdsCommands::GetAdsDisabledReason, "?"), "");
    // Here and below, the fallback is the opposite of the expected answer, for the same reason.
    EXPECT_FALSE(ctx.facade.ExecuteWithDefault<bool>(AdsCommands::AreAdsDisabled, true));
    config.objectValue.ads_disabled = true;
    EXPECT_EQ(ctx.facade.ExecuteWithDefault<std::string>(AdsCommands::GetAdsDisabledReason, "?"),
              "ADS_DISABLED_CONFIG");
    EXPECT_TRUE(ctx.facade.ExecuteWithDefault<bool>(AdsCommands::AreAdsDisabled, false));
}

// Rewarded: the same common conditions give the not-loaded path; an interstitial may stand in.
class RewardedRulesTest : public AdsRulesTest {
  protected:
    IntVariable& total = registry.Create<IntVariable>("TotalRewarded");
    AdsHandler& handler = registry.Create<AdsHandler>("AdsHandler");
    int rewards = 0, notRewarded = 0, notLoaded = 0;
    void SetUp() override {
        handler._adsSystem = &ads;
        handler._totalRewardedAdsWatched = &total;
        AdsRulesTest::SetUp();
    }
    // Each ending has its own counter, so a test can tell a reward, an ad without one and an ad
    // that never loaded apart. The counters are added up over calls, and a test that repeats
    // Show() resets what it compares.
    void Show() {
        rewarded.ShowRewardAd(
            "bonus_roll", [this] { ++rewards; }, [this] { ++notRewarded; }, [this] { ++notLoaded; });
        Settle();
    }
    // Replaces the whole settings list with a single entry for "inter", so no exclusion or start
    // count is carried over from an earlier case.
    void Allocate(bool enabled, int impressionStart, std::vector<std::string> exclusion) {
        allocation.objectValue.enabled = enabled;
        allocation.objectValue.settings = {{"inter", impressionStart, std::move(exclusion)}};
    }
};

TEST_F(RewardedRulesTest, ARestrictedPlayerGetsTheNotLoadedPathAndTheNotice) {
    platform->AddUnit({"rew", AdFormat::Rewarded, false});
    Answer(RewardsAppCommands::GetUserStatus, UserStatus_Movarin::Restricted);
    Start();
    int notices = 0;
    // The subscription is kept in a local so that it lasts through Show() and the notice is
    // counted.
    auto sub = openPopup.Subscribe(
        [&](const std::string&, const std::string&, const std::vector<GenericPopupButton>&) { ++notices; });
    Show();
    EXPECT_EQ(notLoaded, 1);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(LastStatus(), "conditions_violated_MOVARIN_RESTRICTED");
    EXPECT_TRUE(platform->Shows().empty());
}

TEST_F(RewardedRulesTest, AQualifyingInterstitialStandsInForARewardedAd) {
    struct Case {
        const char* name;
        bool enabled;
        double interstitialRevenue;
        bool rewardedLoaded;
        int impressionStart;
        std::vector<std::string> exclusion;
        const char* network;
        bool substituted;
    };
    // The rewarded ad's revenue is 2 whenever it is loaded, and a substitute has to be strictly
    // higher: 5 wins, 2 and 0.5 do not. With no rewarded ad loaded there is nothing to beat, and
    // 0.5 is enough.
    const Case cases[] = {
        {"higher revenue", true, 5, true, 0, {}, "net", true},
        {"nothing rewarded loaded", true, 0.5, false, 0, {}, "net", true},
        {"lower revenue", true, 0.5, true, 0, {}, "net", false},
        {"equal revenue keeps the rewarded ad", true, 2, true, 0, {}, "net", false},
        {"allocation off", false, 5, true, 0, {}, "net", false},
        {"network excluded, in any letter case", true, 5, true, 0, {"bignet"}, "BigNet", false},
        {"before its impression start", true, 5, true, 1, {}, "net", false},
        {"no network on its last load", true, 5, true, 0, {}, "", false},
    };
    platform->AddUnit({"rew", AdFormat::Rewarded, false}, {true, 2, "net"});
    platform->AddUnit({"inter", AdFormat::Interstitial, false}, {true, 5, "net"});
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that shows the real rewarded ad leaves this at 1. Without the reset, the row with
        // an impression start of 1 would find its start already reached.
        ads.rewardedAds._adsShown = 0;
        Allocate(c.enabled, c.impressionStart, c.exclusion);
        platform->SetLoadState("inter", {true, c.interstitialRevenue, c.network});
        platform->SetLoadState("rew", {c.rewardedLoaded, 2, "net"});
        // The platform's list grows over the cases, so each one checks for exactly one more show.
        const size_t before = platform->Shows().size();
        rewards = 0;
        Show();
        // The player is rewarded once in every row, whether the ad was a rewarded one or a
        // substitute.
        EXPECT_EQ(rewards, 1);
        ASSERT_EQ(platform->Shows().size(), before + 1);
        const auto shown = platform->Shows().back();
        EXPECT_EQ(shown.asRewarded, c.substituted);
        EXPECT_EQ(shown.unitId, c.substituted ? "inter" : "rew");
        // A substitute leaves the rewarded count alone.
        EXPECT_EQ(ads.rewardedAds._adsShown, c.substituted ? 0 : 1);
        // Ready in each row, since one of the two can be shown. In the second row that is the
        // interstitial alone.
        EXPECT_EQ(ads.rewardedAds.IsReady(), true);
    }
    // Once enough rewarded ads were shown, the impression start is reached.
    Allocate(true, 1, {});
    platform->SetLoadState("inter", {true, 5, "net"});
    // One rewarded ad shown against a start of 1 is enough, where the table's row with 0 shown was
    // turned down.
    ads.rewardedAds._adsShown = 1;
    Show();
    EXPECT_TRUE(platform->Shows().back().asRewarded);
}

TEST_F(RewardedRulesTest, IsReadyCountsASubstituteWhenNoRewardedAdIsLoaded) {
    platform->AddUnit({"rew", AdFormat::Rewarded, false}, {false, 0, ""});
    platform->AddUnit({"inter", AdFormat::Interstitial, false}, {true, 1, "net"});
    Start();
    // The interstitial is loaded, but without an enabled allocation it may not stand in, so it
    // does not make the rewarded side ready.
    EXPECT_FALSE(ads.rewardedAds.IsReady());
    Allocate(true, 0, {});
    EXPECT_TRUE(ads.rewardedAds.IsReady());
    // The exclusion "NET" matches the network "net" whatever the letter case, so the only
    // substitute drops out.
    Allocate(true, 0, {"NET"});
    EXPECT_FALSE(ads.rewardedAds.IsReady());
}

TEST_F(RewardedRulesTest, MilestonesAreSentAtTheirTotalsOnly) {
    std::vector<std::string> tracked;
    struct Tracker final : Subsystem {
        std::vector<std::string>* out;
        void AddSupportedCommandGroups() override { Commands.push_back(AttributionCommands::Type()); }
        std::any ExecuteCommand(const Command&, const std::any& p) override {
            // The cast throws if the payload is not a `std::string`, so a milestone sent with
            // another type fails the test.
            out->push_back(std::any_cast<std::string>(p));
            return {};
        }
    };
    auto tracker = std::make_unique<Tracker>();
    tracker->out = &tracked;
    ctx.facade.AddSystem(std::move(tracker));
    struct Case {
        int before;
        std::vector<std::string> sent;
    };
    // `before` is the total ahead of the ad. 9 becomes 10 and sends a milestone, while 15 becomes
    // 16 and sends none. The rows starting at 15 and 100 show that a milestone is not sent again
    // once passed.
    const Case cases[] = {{9, {"rewarded_ad_watch_10"}},
                          {14, {"rewarded_ad_watch_15"}},
                          {15, {}},
                          {99, {"rewarded_ad_watch_100"}},
                          {100, {}},
                          {150, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before + 1);
        tracked.clear();
        total.SetValue(c.before);
        // The event is raised directly, without a platform or a show, so each case moves the total
        // by exactly one from the value it has set.
        ads.rewardedAds.OnAdDisplayed.Raise();
        EXPECT_EQ(total.Value(), c.before + 1);
        EXPECT_EQ(tracked, c.sent);
    }
}

TEST_F(RewardedRulesTest, EveryDisplayedRewardedAdCountsTowardsTheMilestones) {
    platform->AddUnit({"rew", AdFormat::Rewarded, false});
    Start();
    platform->nextRewarded = engine::RewardedOutcome::Rewarded;
    Show();
    platform->nextRewarded = engine::RewardedOutcome::NotRewarded;
    Show();
    // With the unit unloaded, the third call displays nothing. Three calls thus give a total of 2.
    platform->SetLoadState("rew", {false, 0, ""});
    Show();
    EXPECT_EQ(total.Value(), 2) << "displayed, rewarded or not; not the one that never came";
}

TEST(AdsConditionsTest, StartGameIsValidOnlyAboveItsGameCount) {
    TestWorld world;
    IntVariable& played = world.registry.Create<IntVariable>("GamesPlayed_Bot");
    IntVariable& start = world.registry.Create<IntVariable>("InterstitialGameStart");
    GamesPlayedHandler& games = world.registry.Create<GamesPlayedHandler>("GamesPlayedHandler");
    Condition_Ad_StartGame& condition =
        world.registry.Create<Condition_Ad_StartGame>("Condition_Ad_StartGame");
    games._gamesPlayedVariables = {{nullptr, &played}};
    condition._gamesPlayedHandler = &games;
    condition._interstitialGameStartVariable = &start;
    start.SetValue(5);
    // The comparison is strict: with a start count of 5, five games are not yet enough and the
    // sixth makes the condition valid.
    for (auto [count, valid] : {std::pair{0, false}, {5, false}, {6, true}}) {
        SCOPED_TRACE(count);
        played.SetValue(count);
        EXPECT_EQ(condition.IsValid(), valid);
    }
}

TEST(AdsConditionsTest, WithoutARewardsAppServiceTheStatusIsUnknown) {
    TestWorld world;
    // No subsystem is added, so nothing answers the status command. The result has to be Unknown
    // and not a status that would ban or restrict the player.
    world.ctx.facade.CreateInstance();
    EXPECT_EQ(RewardsAppStatus(world.ctx.facade), UserStatus_Movarin::Unknown);
}

}  // namespace
}  // namespace kestro::testing
