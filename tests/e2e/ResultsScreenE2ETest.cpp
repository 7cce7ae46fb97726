// The results screen in the running game: a solo match played by taps to its end, then the skip at each
// phase of the animated part, and taps after it.
#include <fstream>

#include "E2eRuns.h"
#include "HomeGameTest.h"
#include "engine/Ads.h"
#include "foundation/AwaitablePromises.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/Events.h"
#include "foundation/FoundationContent.h"
#include "foundation/GameContext.h"
#include "foundation/ProcessesVariable.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"
#include "match/MatchContent.h"
#include "match/results/ResultsScreenContent.h"
#include "match/results/UI_MatchCompletedAnimation.h"
#include "match/results/UI_NextMatchButton.h"
#include "shell/HomeModeContent.h"

namespace kestro::testing {
namespace {

using Phase = UI_MatchCompletedAnimation::Phase;

class ResultsScreenTest : public HomeGameTest {
  protected:
    ResultsScreenTest() : HomeGameTest("results-screen") {}

    UI_MatchCompletedAnimation* conductor = nullptr;
    AwaitablePromise beforeButtons;
    std::unique_ptr<engine::TaskCompletionSource<void>> beforeButtonsDone;
    int beforeButtonsCalls = 0;

    void SetUp() override {
        // Interstitials at once and without pacing, so that each match's results may show one; no
        // free-dice offer, whose popup would hold the steps before the buttons.
        remoteConfig = dir.string() + "-rc.json";
        const engine::Json off = {{"active", false}};
        e2e::WriteAdsAtOnceRemoteConfig(remoteConfig, 0,
                                        {{"results_free_dice", off}, {"results_free_dice_high_cpm", off}});
        HomeGameTest::SetUp();
        engine::Node* title = game->Scene().Root().Find("ResultsCanvas/ResultsScreen/Content/ResultsTitle");
        ASSERT_NE(title, nullptr);
        conductor = title->GetComponent<UI_MatchCompletedAnimation>();
        ASSERT_NE(conductor, nullptr);
        // A feature's step before the buttons, held open by the test so its phase can be seen.
        beforeButtons.Set([this] {
            ++beforeButtonsCalls;
            beforeButtonsDone = std::make_unique<engine::TaskCompletionSource<void>>(
                conductor->_gameplayHandler->Context().tasks);
            return beforeButtonsDone->Task();
        });
        conductor->_onBeforeButtonsAppearAnimations.push_back(&beforeButtons);
    }

    // A solo match played by taps up to its last box's play button; the results screen follows.
    void PlayToResults() {
        std::ifstream in(std::filesystem::path(KESTRO_TESTS_DIR) / "e2e" / "match_solo.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line) && line.rfind("# The results screen", 0) != 0;)
            lines.push_back(line);
        while (!lines.empty() && lines.back() != "tap PlayButton") lines.pop_back();
        std::string script;
        for (const std::string& line : lines) script += line + "\n";
        ASSERT_EQ(Play(script), 0) << log.str();
    }
    // Frames until the sequence stands in `phase`; false when it never does.
    bool RunUntil(Phase phase, double seconds = 20) {
        for (int i = 0; i < int(seconds * 60) && conductor->CurrentPhase() != phase; ++i)
            game->Loop().Frames(1);
        return conductor->CurrentPhase() == phase;
    }
    // Lets the held step end, as the feature behind it would.
    void FinishBeforeButtons() {
        if (beforeButtonsDone) beforeButtonsDone->TrySetResult();
    }
    void Skip() { game->Registry().Get<SimpleEvent>(home_assets::OnSkipTriggered).Invoke(); }
    bool SkippingHeld() {
        for (const Process& p : game->Registry().Get<ProcessesVariable>(assets::Processes).Processes())
            if (p.Name == UI_MatchCompletedAnimation::kSkippingProcess) return true;
        return false;
    }
    int Interstitials() {
        auto* ads = dynamic_cast<engine::HeadlessAdMediation*>(game->Ads());
        int n = 0;
        if (ads)
            for (const auto& shown : ads->Shows()) n += shown.format == engine::AdFormat::Interstitial;
        return n;
    }
};

// A skip anywhere in the animated part ends it at once and starts the button phase 0.8 s later, with
// input blocked meanwhile; the features' step before the buttons starts once, skip or no skip.
TEST_F(ResultsScreenTest, ASkipAtEachPhaseEndsTheAnimationAndShowsTheButtonsAfterTheDelay) {
    for (Phase phase :
         {Phase::Counting, Phase::Title, Phase::CoinBar, Phase::Rewards, Phase::BeforeButtons}) {
        SCOPED_TRACE(UI_MatchCompletedAnimation::PhaseName(phase));
        beforeButtonsCalls = 0;
        beforeButtonsDone.reset();
        PlayToResults();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil(phase)) << "reached "
                                     << UI_MatchCompletedAnimation::PhaseName(conductor->CurrentPhase());
        const int adsBefore = Interstitials();
        Skip();
        EXPECT_TRUE(conductor->Skipped());
        EXPECT_TRUE(SkippingHeld());
        EXPECT_TRUE(conductor->Sequence()->IsComplete()) << "every count shows its end at once";
        EXPECT_FLOAT_EQ(conductor->_title->rect.localScale.x, UI_MatchCompletedAnimation::kTitleScale);
        EXPECT_EQ(beforeButtonsCalls, 1) << "the step before the buttons starts once";
        game->Loop().Advance(UI_MatchCompletedAnimation::SkippingDelayBeforePopups - 0.05);
        EXPECT_TRUE(SkippingHeld()) << "input stays blocked for the delay";
        EXPECT_LT(conductor->CurrentPhase(), Phase::Buttons);
        game->Loop().Advance(0.1);
        EXPECT_FALSE(SkippingHeld());
        EXPECT_GE(conductor->CurrentPhase(), Phase::Buttons);
        // A second tap changes nothing.
        Skip();
        EXPECT_FALSE(SkippingHeld());
        FinishBeforeButtons();
        ASSERT_TRUE(RunUntil(Phase::Done));
        EXPECT_EQ(beforeButtonsCalls, 1);
        EXPECT_EQ(Interstitials(), adsBefore + 1) << "one interstitial with the buttons";
        ASSERT_EQ(Play("waitfor-usable ResultsHome 10\ntap ResultsHome\nwaitfor ModeSolo 15\nwait 0.8s\n"), 0)
            << log.str();
    }
}

// The fault of a late tap: once the button phase has started (coin fly-in, interstitial), a skip does
// nothing: no second interstitial, step or input block.
TEST_F(ResultsScreenTest, ATapAfterTheButtonPhaseStartsDoesNothing) {
    PlayToResults();
    ASSERT_TRUE(RunUntil(Phase::BeforeButtons));
    FinishBeforeButtons();
    ASSERT_TRUE(RunUntil(Phase::Buttons));
    const int adsBefore = Interstitials();
    Skip();
    EXPECT_FALSE(conductor->Skipped());
    EXPECT_FALSE(SkippingHeld());
    ASSERT_TRUE(RunUntil(Phase::Done));
    Skip();
    EXPECT_FALSE(SkippingHeld());
    game->Loop().Advance(2);
    EXPECT_EQ(Interstitials(), adsBefore + 1);
    EXPECT_EQ(beforeButtonsCalls, 1);
    EXPECT_EQ(conductor->CurrentPhase(), Phase::Done);
}

// After the tutorial's match the next match is the remote setting's mode ("online": the online-looking
// mode); after any other match it is the finished match's mode.
TEST_F(ResultsScreenTest, TheNextMatchFollowsTheTutorialSetting) {
    PlayToResults();
    ASSERT_TRUE(RunUntil(Phase::BeforeButtons));
    engine::Node* next =
        game->Scene().Root().Find("ResultsCanvas/ResultsScreen/Content/Buttons/ResultsNextMatch");
    ASSERT_NE(next, nullptr);
    auto* button = next->GetComponent<UI_NextMatchButton>();
    ASSERT_NE(button, nullptr);
    AssetRegistry& reg = game->Registry();
    GameModeBase* solo = &reg.Get<GameModeBase>(match_assets::GameModeSolo);
    GameModeBase* online = &reg.Get<GameModeBase>(match_assets::GameModeOnline);
    ASSERT_EQ(conductor->_gameplayHandler->gameMode(), solo);
    struct Case {
        bool tutorialMatch;
        const char* after;
        GameModeBase* next;
    };
    for (const Case& c : {Case{false, "online", solo}, Case{false, "solo", solo}, Case{true, "online", online},
                          Case{true, "solo", solo}, Case{true, "elsewhere", solo}}) {
        SCOPED_TRACE(std::string(c.tutorialMatch ? "tutorial, " : "") + c.after);
        button->_isTutorialMatch->SetValue(c.tutorialMatch);
        button->_gameAfterTutorialVariable->SetValue(c.after);
        EXPECT_EQ(button->NextMode(), c.next);
    }
    button->_isTutorialMatch->SetValue(false);
    FinishBeforeButtons();
}

// The older layout: its slots are filled as the win animation starts their pop-in, and each pops in
// during that animation, so they stand shown when the title scales in.
TEST_F(ResultsScreenTest, TheOlderLayoutsSlotsPopInDuringTheWinAnimation) {
    game->Registry().Get<BoolVariable_Configurable>(results_assets::NewLayout).SetValue(false);
    PlayToResults();
    ASSERT_TRUE(RunUntil(Phase::Counting));
    engine::Node* old = game->Scene().Root().Find("ResultsCanvas/ResultsScreen/Content/RewardsOld");
    ASSERT_NE(old, nullptr);
    ASSERT_TRUE(old->ActiveInHierarchy());
    engine::Node* slot0 = old->Find("Slot0");
    ASSERT_NE(slot0, nullptr);
    engine::Node* content = slot0->Find("Content");
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(content->ActiveSelf()) << "hidden until its moment in the pop-in";
    ASSERT_TRUE(RunUntil(Phase::Title));
    const std::pair<const char*, const char*> shown[] = {{"Slot0", "+20"}, {"Slot1", "+1"}};
    for (const auto& [name, amount] : shown) {
        SCOPED_TRACE(name);
        engine::Node* slot = old->Find(name);
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(slot->Find("Content")->ActiveSelf());
        EXPECT_FLOAT_EQ(slot->Find("Content/Body")->rect.localScale.x, 1);
        EXPECT_EQ(slot->Find("Content/Body/Amount")->GetComponent<engine::Text>()->text(), amount);
    }
    EXPECT_FALSE(old->Find("Slot2")->ActiveSelf()) << "two lines fill two slots";
    // The older layout's coin bar comes with the buttons, and the sequence ends as in the newer one.
    ASSERT_TRUE(RunUntil(Phase::BeforeButtons));
    FinishBeforeButtons();
    ASSERT_TRUE(RunUntil(Phase::Done));
}

}  // namespace
}  // namespace kestro::testing
