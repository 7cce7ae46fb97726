/*
 * Checks how an ad show ends and how its outcome reaches the caller, for two mediations behind the
 * same calls. The headless one answers with an outcome chosen beforehand, at once, when told to,
 * or from another thread. The placeholder one puts an overlay into a scene and takes its outcome
 * from the countdown and the buttons, so those tests advance a frame loop and press buttons in
 * between. Throughout, one show must give one report, however it ends. Callbacks push into vectors
 * where a second report would otherwise go unnoticed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "engine/Ads.h"
#include "engine/AdsPlaceholder.h"
#include "engine/EngineLog.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Selectable.h"

namespace kestro::engine {
namespace {

TEST(HeadlessAdMediationTest, ReportsTheChosenOutcomeOnlyForLoadedUnits) {
    struct Case {
        bool loaded;
        RewardedOutcome chosen;
        RewardedOutcome expected;
    };
    // The chosen outcome passes through for a loaded unit. The last row shows that a unit not
    // loaded overrides it: Rewarded is chosen, Unavailable comes back.
    const Case cases[] = {
        {true, RewardedOutcome::Rewarded, RewardedOutcome::Rewarded},
        {true, RewardedOutcome::NotRewarded, RewardedOutcome::NotRewarded},
        {true, RewardedOutcome::Unavailable, RewardedOutcome::Unavailable},
        {false, RewardedOutcome::Rewarded, RewardedOutcome::Unavailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.chosen)) + (c.loaded ? " loaded" : " not loaded"));
        HeadlessAdMediation ads;
        ads.AddUnit({"r", AdFormat::Rewarded, false}, {c.loaded, 1.0, "net"});
        ads.nextRewarded = c.chosen;
        std::vector<RewardedOutcome> got;
        ads.ShowRewarded("r", "bonus_roll", [&](RewardedOutcome o) { got.push_back(o); });
        // By default the report arrives inside the ShowRewarded call, so it can be counted right
        // after it.
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], c.expected);
        // Only a show that reached the player is recorded.
        EXPECT_EQ(ads.Shows().size(), c.expected == RewardedOutcome::Unavailable ? 0u : 1u);
    }

    // An interstitial that is not loaded still reports. The optional tells NotShown apart from no
    // report at all.
    HeadlessAdMediation ads;
    ads.AddUnit({"i", AdFormat::Interstitial, false}, {false, 0, ""});
    std::optional<InterstitialOutcome> closed;
    ads.ShowInterstitial("i", "level_complete", [&](InterstitialOutcome o) { closed = o; });
    EXPECT_EQ(closed, InterstitialOutcome::NotShown);
}

// No state is given for the unit here, yet its shows go through, so a unit added this way counts
// as loaded.
TEST(HeadlessAdMediationTest, HeldAndThreadedDeliveries) {
    HeadlessAdMediation ads;
    ads.AddUnit({"r", AdFormat::Rewarded, false});
    ads.delivery = HeadlessAdMediation::Delivery::Held;
    int reports = 0;
    ads.ShowRewarded("r", "p", [&](RewardedOutcome) { ++reports; });
    // A held show keeps its report back until Complete, which returns 1 for the one report it
    // delivers.
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(ads.Complete(), 1);
    EXPECT_EQ(reports, 1);

    ads.delivery = HeadlessAdMediation::Delivery::OtherThread;
    std::thread::id reportedOn;
    ads.ShowRewarded("r", "p", [&](RewardedOutcome) { reportedOn = std::this_thread::get_id(); });
    // Joining has to come before reportedOn is read: it guarantees that the callback has run and
    // that its write is visible here.
    ads.JoinThreads();
    // A default id belongs to no thread, so this proves the callback ran. The next check proves it
    // ran elsewhere.
    EXPECT_NE(reportedOn, std::thread::id());
    EXPECT_NE(reportedOn, std::this_thread::get_id());
}

// The members depend on each other in this order: the scene takes the loop and the mediation takes
// the scene. Reordering them would use an object before it is built, or after it is gone on the
// way out.
class AdsPlaceholderTest : public ::testing::Test {
  protected:
    FrameLoop loop;
    Scene scene{loop, nullptr, {1080, 1920}};
    PlaceholderAdMediation ads{scene, 3.0};

    Node* Overlay() const { return scene.FindByPath("AdPlaceholder"); }
};

// Completing takes both the elapsed countdown of 3 seconds and a press of the close button.
// Neither is enough alone.
TEST_F(AdsPlaceholderTest, RewardOnlyAfterTheCountdownAndTheCloseButton) {
    std::vector<RewardedOutcome> got;
    ads.ShowRewarded(PlaceholderAdMediation::kRewardedUnit, "ad_pack_dice",
                     [&](RewardedOutcome o) { got.push_back(o); });
    AdsPlaceholder* ad = ads.Current();
    ASSERT_NE(ad, nullptr);
    ASSERT_NE(Overlay(), nullptr);

    // 2.9 of the 3 seconds have passed, so both attempts below come just too early. The next
    // advance makes it 3.1.
    loop.Advance(2.9);
    EXPECT_FALSE(ad->closeButton->interactable);
    ad->closeButton->Press();  // not yet interactable: swallowed
    ad->Close(true);           // nor can code complete it early
    EXPECT_TRUE(got.empty());

    loop.Advance(0.2);
    EXPECT_TRUE(ad->closeButton->interactable);
    ad->closeButton->Press();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], RewardedOutcome::Rewarded);
    // The overlay is looked up after a further frame, which gives its removal time to take effect.
    loop.Frames(1);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(got.size(), 1u);  // the overlay's removal reports nothing more
}

// Both early ends have to report NotRewarded once and free the mediation. The second pass depends
// on it, since it shows another ad on the same mediation.
TEST_F(AdsPlaceholderTest, SkipOrRemovalEndsWithoutReward) {
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skip button" : "overlay destroyed");
        std::vector<RewardedOutcome> got;
        ads.ShowRewarded(PlaceholderAdMediation::kRewardedUnit, "p",
                         [&](RewardedOutcome o) { got.push_back(o); });
        AdsPlaceholder* ad = ads.Current();
        ASSERT_NE(ad, nullptr);
        loop.Advance(1.0);
        if (skip)
            ad->skipButton->Press();
        else
            scene.Destroy(ad->GetNode());
        // Destroying the node reports without any button press, so the frame has to run before the
        // report is counted.
        loop.Frames(1);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], RewardedOutcome::NotRewarded);
        EXPECT_EQ(ads.Current(), nullptr);
    }
}

// One ad at a time: a request made while another is up is answered at once with NotShown or
// Unavailable, and the ad on screen goes on undisturbed.
TEST_F(AdsPlaceholderTest, InterstitialClosesAndSecondRequestIsRefused) {
    std::vector<InterstitialOutcome> first, second;
    std::vector<RewardedOutcome> rewarded;
    ads.ShowInterstitial(PlaceholderAdMediation::kInterstitialUnit, "level_complete",
                         [&](InterstitialOutcome o) { first.push_back(o); });
    ASSERT_NE(ads.Current(), nullptr);
    // An interstitial has no reward to give up, so its skip button is null and must not be used
    // unchecked.
    EXPECT_EQ(ads.Current()->skipButton, nullptr);
    ads.ShowInterstitial(PlaceholderAdMediation::kInterstitialUnit, "x",
                         [&](InterstitialOutcome o) { second.push_back(o); });
    ads.ShowRewarded(PlaceholderAdMediation::kRewardedUnit, "y",
                     [&](RewardedOutcome o) { rewarded.push_back(o); });
    EXPECT_EQ(second, std::vector<InterstitialOutcome>{InterstitialOutcome::NotShown});
    EXPECT_EQ(rewarded, std::vector<RewardedOutcome>{RewardedOutcome::Unavailable});

    loop.Advance(3.1);
    ads.Current()->closeButton->Press();
    EXPECT_EQ(first, std::vector<InterstitialOutcome>{InterstitialOutcome::Closed});

    // With fill off, a request is turned down even though no ad is showing. The frame lets the
    // closed one go first, so that the refusal cannot come from it.
    ads.fill = false;
    loop.Frames(1);
    ads.ShowInterstitial(PlaceholderAdMediation::kInterstitialUnit, "z",
                         [&](InterstitialOutcome o) { second.push_back(o); });
    // One entry from the refusal while the first ad was up, one from the missing fill.
    EXPECT_EQ(second.size(), 2u);
    EXPECT_EQ(ads.Current(), nullptr);
}

TEST_F(AdsPlaceholderTest, OverlaySwallowsTouchesMeantForTheGame) {
    Node& canvas = scene.CreateCanvas("Game");
    Node& under = canvas.AddChild("Play");
    under.rect.Stretch();
    under.AddComponent<Image>();
    auto& button = under.AddComponent<Button>();
    int clicks = 0;
    Subscription c = button.onClick.Add([&] { ++clicks; });
    // The point is the centre of the 1080 by 1920 scene, which the stretched button covers. Layout
    // is updated first so that the touch meets current positions.
    auto tap = [&] {
        scene.UpdateLayout();
        scene.Events().PointerDown({540, 960});
        scene.Events().PointerUp({540, 960});
    };
    // This tap proves that the button can be hit, without which the unchanged count below would
    // mean nothing.
    tap();
    EXPECT_EQ(clicks, 1);

    // The completion callback may be empty when the caller has no use for the outcome.
    ads.ShowInterstitial(PlaceholderAdMediation::kInterstitialUnit, "p", {});
    loop.Frames(1);
    tap();
    EXPECT_EQ(clicks, 1);
}

// The overlay reads as an advertisement in the game's language: its title, countdown and buttons come
// from the texts by key, a key without a text keeps the English one, and the placement is only logged.
TEST_F(AdsPlaceholderTest, TheOverlayShowsItsTextsByKeyAndLogsThePlacement) {
    EngineLog log;
    RecordingEngineLog recorded(log);
    PlaceholderAdMediation localized{scene, 3.0, &log};
    // The transparent comparator lets find take the string_view key without building a string.
    const std::map<std::string, std::string, std::less<>> spanish = {
        {AdsPlaceholder::kTitle, "Publicidad"},
        {AdsPlaceholder::kClose, "Cerrar"},
        {AdsPlaceholder::kRewardIn, "Recompensa en {0} s"},
        {AdsPlaceholder::kRewardEarned, "Recompensa conseguida"},
        // no skip text: it stays English
    };
    // Returning the key itself means there is no text for it. That is how the skip button gets its
    // English text below.
    localized.texts = [&spanish](std::string_view key) {
        auto it = spanish.find(key);
        return it == spanish.end() ? std::string(key) : it->second;
    };
    auto texts = [&] {
        scene.UpdateLayout();
        return ScriptDriver::VisibleTexts(scene);
    };
    // Compares whole texts, so "Close in 3 s" does not count as "Close".
    auto shows = [&](const std::string& text) {
        auto all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    };

    localized.ShowRewarded(PlaceholderAdMediation::kRewardedUnit, "bonus_roll", {});
    ASSERT_NE(localized.Current(), nullptr);
    loop.Frames(1);
    EXPECT_TRUE(shows("Publicidad"));
    // The seconds are rounded up: one frame in, slightly under 3 are left and it shows 3. Two
    // seconds later just under 1 is left and it shows 1.
    EXPECT_TRUE(shows("Recompensa en 3 s"));
    EXPECT_TRUE(shows("Cerrar"));
    EXPECT_TRUE(shows("Skip (no reward)"));
    for (const std::string& text : texts()) EXPECT_EQ(text.find("bonus_roll"), std::string::npos) << text;
    EXPECT_TRUE(recorded.Contains("bonus_roll"));
    loop.Advance(2.0);
    EXPECT_TRUE(shows("Recompensa en 1 s"));
    loop.Advance(1.1);
    EXPECT_TRUE(shows("Recompensa conseguida"));
    localized.Current()->closeButton->Press();
    // Lets the Spanish overlay go, so that the texts found next belong to the English one.
    loop.Frames(1);

    // Without texts the overlay is English.
    ads.ShowInterstitial(PlaceholderAdMediation::kInterstitialUnit, "level_complete", {});
    loop.Frames(1);
    EXPECT_TRUE(shows("Advertisement"));
    EXPECT_TRUE(shows("Close in 3 s"));
    EXPECT_TRUE(shows("Close"));
    EXPECT_FALSE(shows("level_complete"));
}

}  // namespace
}  // namespace kestro::engine
