// The first-match tutorial in the running game, from a fresh data folder: the guided match, its steps
// and their analytics, the popup, the endings, and the faults the step machine guards against.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Game.h"
#include "dice/DiceContent.h"
#include "dice/DiceRollSystem.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/scene/Selectable.h"
#include "foundation/FoundationContent.h"
#include "foundation/UIContent.h"
#include "foundation/UISystem.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"
#include "match/MatchContent.h"
#include "match/SaveSystem.h"
#include "match/ui/MatchScreenContent.h"
#include "shell/ShellContent.h"
#include "tutorial/TooltipTutorialController.h"
#include "tutorial/TutorialAnimationsController.h"
#include "tutorial/TutorialContent.h"
#include "tutorial/TutorialHandAnimation.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/TutorialTextPanel_Kestro.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

// The guided match's taps, step by step, as the authored script asks for them.
constexpr const char* kStep0 =
    "waitfor TutorialTextPanel 10\ntap FirstRollButton\nwait 0.8s\n"
    "tap SoloBoard/P0C0/fives\ntap PlayButton\nwait 2s\n";
// Follows kStep0 in the same running game. Dice 0, 1 and 3 must be held before RollButton is
// tapped. The closing 2 s wait outlasts the score animation, so the step change and its event are
// in place when the script returns.
constexpr const char* kStep1 =
    "tap FirstRollButton\nwait 0.8s\ntap DieButton_0\ntap DieButton_1\n"
    "tap DieButton_3\ntap RollButton\nwait 0.8s\n"
    "tap SoloBoard/P0C0/four_of_a_kind\ntap PlayButton\nwait 2s\n";
// Opens the row's tooltip by its label and closes it by its fade. The last wait of 1.2 s exceeds
// the 0.5 s that pass between closing and the first roll coming back, so the next script can tap
// FirstRollButton at once.
constexpr const char* kStep2 =
    "wait 0.3s\ntap SoloLayout/SoloBoard/Label_full_house\nwait 0.5s\n"
    "tap BoardTooltipFade\nwait 1.2s\n";

// Runs a whole headless game over a private folder and plays it through scripts, reading results
// from the registry, the scene and the analytics log. Boot must come first, since `game` is null
// until then and the other helpers use it unchecked.
class TutorialFlowTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running side by side apart. Tests within one process
    // share the path, which is why both Boot and TearDown clear it.
    fs::path dir = fs::temp_directory_path() / ("kestro-tutorial-flow-" + std::to_string(::getpid()));
    std::unique_ptr<app::Game> game;
    // Shared by every Play of a test and not cleared in between, so a failure prints the output of
    // the earlier scripts as well.
    std::stringstream log;

    // The game goes before the folder, because its data directory lies inside.
    void TearDown() override {
        game.reset();
        fs::remove_all(dir);
    }
    // A first start; `remote` overrides the switches through a remote-config document.
    void Boot(const std::string& remote = "") {
        // Some tests boot several times. Emptying the folder makes each boot a first start again,
        // with no completed tutorial and no events left over from the case before.
        fs::remove_all(dir);
        fs::create_directories(dir);
        app::Options options;
        options.headless = true;
        options.seed = 3;
        options.dataDir = (dir / "data").string();
        // With an empty text neither the file nor the option exists, so the game runs on its own
        // defaults rather than on an empty document.
        if (!remote.empty()) {
            // The stream is a temporary that closes at the end of this statement, so the document
            // is completely written before the game is built and reads it.
            std::ofstream(dir / "remote.json") << remote;
            options.remoteConfig = (dir / "remote.json").string();
        }
        // The new game is built before the assignment destroys an old one. Tests that boot in a
        // loop therefore reset `game` at the end of each pass, so that two games don't overlap on
        // one folder.
        game = std::make_unique<app::Game>(options);
        game->Start();
        game->Loop().Frames(1);
        ASSERT_EQ(game->UnwiredReferences(), std::vector<std::string>{});
        // Returns only once the tutorial's panel is there, so each test begins inside the guided
        // match and counts its waits from that point.
        ASSERT_EQ(Play("waitfor TutorialTextPanel 10\n"), 0) << log.str();
    }
    // Returns 0 on success, -1 for a script that does not load, and otherwise the driver's code
    // with its message added to the log. Each call makes a new driver over the same game, so
    // scripts played one after another continue the match where the last one stopped.
    int Play(const std::string& script) {
        engine::ScriptDriver driver(game->Scene(), game->Loop(), {}, &log);
        if (!driver.Load(script)) return -1;
        int code = driver.RunToEnd(20000);
        if (code != 0) log << driver.Message() << "\n";
        return code;
    }
    template <class A>
    A& Get(const char* name) {
        return game->Registry().Get<A>(name);
    }
    TutorialSystem& System() { return Get<TutorialSystem>(tutorial_assets::TutorialSystem); }
    bool Flag(const char* name) { return Get<BoolVariable>(name).Value(); }
    // The analytics log's event names, in order.
    std::vector<std::string> Events() {
        // Reads the file from the start on each call, while the game may still be running. A line
        // that does not parse to an object is skipped, an object without an event gives an empty
        // name, and a file that cannot be opened gives an empty list.
        std::vector<std::string> names;
        std::ifstream in(dir / "data" / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = engine::ParseJson(line);
            if (j && j->is_object()) names.push_back(j->value("event", ""));
        }
        return names;
    }
    // Compares whole names, so counting "tutorial_step_1" leaves out "tutorial_step_1_roll_2". A
    // name that is absent counts as 0.
    size_t Count(const std::string& name) {
        auto e = Events();
        return size_t(std::count(e.begin(), e.end(), name));
    }
    std::string Focus() {
        UIStateBase* s = Get<UISystem>(assets::UISystem).CurrentState();
        return s ? s->name : "none";
    }
    GameModeBase* Mode() { return Get<GameplayHandler>(match_assets::GameplayHandler).gameMode(); }
    // Asks whether a script would find the target, by node name or, in quotes, by shown text.
    // Being found does not mean it can be tapped: the skip button is found at step 0 while its
    // button is not interactable.
    bool Visible(const char* target) {
        return engine::ScriptDriver::FindTarget(game->Scene(), target) != nullptr;
    }
};

TEST_F(TutorialFlowTest, AFirstStartPlaysTheGuidedSoloMatchStepByStepToItsEnd) {
    Boot();
    // Compares addresses: the handler must hold the registry's own solo mode object, not one that
    // looks like it.
    EXPECT_EQ(Mode(), &Get<GameModeBase>(match_assets::GameModeSolo));
    EXPECT_TRUE(Flag(match_assets::IsTutorialMatch));
    EXPECT_TRUE(Flag(assets::IsTutorialActive));
    EXPECT_FALSE(Visible(match_screen_nodes::Back)) << "no way out but the skip button";
    EXPECT_EQ(System().currentStep, 0);
    EXPECT_EQ(Count("tutorial_step_0"), 0u) << "the first step is notified without its event";

    ASSERT_EQ(Play(kStep0), 0) << log.str();
    EXPECT_EQ(System().currentStep, 1);
    EXPECT_EQ(Count("tutorial_step_0_roll_1"), 1u);
    EXPECT_EQ(Count("tutorial_step_0_board"), 1u);
    EXPECT_EQ(Count("tutorial_step_0_play"), 1u);
    EXPECT_EQ(Count("tutorial_step_1"), 1u);
    EXPECT_FALSE(Get<SaveSystem>(match_assets::SaveSystem).IsGamemodeSaved(Mode()))
        << "no save of the tutorial";

    ASSERT_EQ(Play(kStep1), 0) << log.str();
    // Three dice were tapped in this step, yet the selection is logged once.
    EXPECT_EQ(Count("tutorial_step_1_select_1"), 1u);
    EXPECT_EQ(Count("tutorial_step_1_roll_2"), 1u);
    ASSERT_EQ(System().currentStep, 2);
    // The tooltip step: the first roll waits until 0.5 s after the tooltip closes.
    auto* firstRoll = game->Scene().FindByPath("MatchCanvas/MatchScreen/Content/BottomBar/FirstRollButton");
    ASSERT_NE(firstRoll, nullptr);
    // Only 0.3 s, with no tooltip opened yet, so this checks that the button stays blocked by the
    // step itself.
    ASSERT_EQ(Play("wait 0.3s\n"), 0);
    EXPECT_FALSE(firstRoll->GetComponent<engine::Button>()->interactable);
    ASSERT_EQ(Play(kStep2), 0) << log.str();
    EXPECT_TRUE(firstRoll->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(System().currentStep, 3);
    EXPECT_EQ(Count("tutorial_step_3"), 1u);

    // Step 3 keeps dice 0 to 3 and aims at the large straight. The wait after PlayButton is cut to
    // 0.1 s to stop inside the score animation, where the tutorial has already ended but its last
    // event is not yet logged.
    ASSERT_EQ(Play("tap FirstRollButton\nwait 0.8s\ntap DieButton_0\ntap DieButton_1\ntap DieButton_2\n"
                   "tap DieButton_3\ntap RollButton\nwait 0.8s\ntap SoloBoard/P0C0/large_straight\n"
                   "tap PlayButton\nwait 0.1s\n"),
              0)
        << log.str();
    // The last play ends the tutorial at once; its step event still follows the score animation.
    EXPECT_TRUE(Flag(assets::TutorialCompleted));
    EXPECT_FALSE(Flag(assets::IsTutorialActive));
    EXPECT_TRUE(Visible(match_screen_nodes::Back));
    EXPECT_EQ(Count("tutorial_step_4"), 0u);
    ASSERT_EQ(Play("wait 2s\n"), 0);
    EXPECT_EQ(Count("tutorial_step_4"), 1u);
    // The match goes on under the default rules: any row may be chosen again.
    EXPECT_TRUE(Flag(match_assets::IsTutorialMatch));
    // While steps were running, only the step's target row could be chosen. Chance was no step's
    // target here, so PlayButton appearing for it shows that the scripted rules have let go.
    ASSERT_EQ(Play("tap FirstRollButton\nwait 0.8s\ntap SoloBoard/P0C0/chance\nexpect PlayButton\n"), 0)
        << log.str();
}

TEST_F(TutorialFlowTest, NotSkippableThePopupWaitsAtItsStepAndPracticeGoesOn) {
    Boot(R"({"tutorial_skippable": "false"})");
    EXPECT_FALSE(Visible(tutorial_nodes::SkipButton));
    // The first operand is made a std::string because two character pointers cannot be added with
    // +.
    ASSERT_EQ(Play(std::string(kStep0) + kStep1 + kStep2), 0) << log.str();
    EXPECT_EQ(Focus(), tutorial_assets::SkipPopupState);
    EXPECT_TRUE(System().WaitingAtPopup());
    EXPECT_EQ(Count("tutorial_step_3"), 0u) << "the step waits for the player's choice";
    // The tap on HighlightFader comes first to show that touching the popup's background does not
    // dismiss it: the practice button must still be there for the next tap.
    ASSERT_EQ(Play("waitfor TutorialPopupPractice 2\nwait 0.3s\ntap HighlightFader\nwait 0.3s\n"
                   "tap TutorialPopupPractice\nwait 0.5s\n"),
              0)
        << log.str();
    EXPECT_EQ(Count("tutorial_practice"), 1u);
    EXPECT_EQ(Count("tutorial_step_3"), 1u);
    EXPECT_TRUE(Flag(assets::TutorialCompleted)) << "a later start goes home";
    EXPECT_TRUE(System().IsRunning()) << "the guided match goes on";
}

TEST_F(TutorialFlowTest, ASkipLeadsWhereTheRemoteTextSays) {
    // Each row sets either `mode` or `focus` and leaves the other null, and the null one is not
    // checked.
    struct Case {
        const char* remote;
        const char* mode;  // the match started, or none
        const char* focus;
    };
    for (Case c : {Case{"bot", match_assets::GameModeBot, nullptr},
                   Case{"opponent", match_assets::GameModeOnline, nullptr},
                   Case{"home", nullptr, assets::HomeState}}) {
        SCOPED_TRACE(c.remote);
        // For "bot" this builds {"tutorial_start_game": "bot"}.
        Boot(std::string(R"({"tutorial_start_game": ")") + c.remote + "\"}");
        // Step 0 has to be played through, as the skip button is not interactable before step 1.
        ASSERT_EQ(Play(kStep0), 0) << log.str();
        ASSERT_EQ(Play("tap TutorialSkipButton\nwait 1s\n"), 0) << log.str();
        EXPECT_EQ(Count("tutorial_skip"), 1u);
        EXPECT_TRUE(Flag(assets::TutorialCompleted));
        EXPECT_FALSE(Flag(assets::IsTutorialActive));
        if (c.mode) {
            EXPECT_EQ(Mode(), &Get<GameModeBase>(c.mode));
        }
        // Going home starts no match, so the tutorial flag is still set here. The script then
        // starts a solo match by hand, which brings this case to the same check below as the two
        // that started one through the skip.
        if (c.focus) {
            EXPECT_EQ(Focus(), c.focus);
            EXPECT_TRUE(Flag(match_assets::IsTutorialMatch)) << "until the next match starts";
            ASSERT_EQ(Play("waitfor ModeSolo 5\nwait 0.8s\ntap ModeSolo\nwait 0.5s\n"), 0) << log.str();
        }
        EXPECT_FALSE(Flag(match_assets::IsTutorialMatch)) << "the next match start clears it";
        game.reset();
    }
}

TEST_F(TutorialFlowTest, TheSkipButtonWaitsForStepOneAndForTheEndOfAnAnimation) {
    Boot();
    auto* skip = engine::ScriptDriver::FindTarget(game->Scene(), tutorial_nodes::SkipButton);
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(skip->GetComponent<engine::Button>()->interactable);
    ASSERT_EQ(Play(kStep0), 0) << log.str();
    EXPECT_TRUE(skip->GetComponent<engine::Button>()->interactable);
    // A tap while the score animation blocks input does nothing.
    ASSERT_EQ(Play("tap FirstRollButton\nwait 0.8s\ntap DieButton_0\ntap DieButton_1\ntap DieButton_3\n"
                   "tap RollButton\nwait 0.8s\ntap SoloBoard/P0C0/four_of_a_kind\ntap PlayButton\nwait 0.1s\n"
                   "tap TutorialSkipButton\n"),
              0)
        << log.str();
    // The tap came 0.1 s after the play, still within the animation. Both checks are needed:
    // nothing was logged, and the tutorial did not end silently either.
    EXPECT_EQ(Count("tutorial_skip"), 0u);
    EXPECT_TRUE(System().IsRunning());
}

// Fault: a step notification that comes due after the tutorial ended never opens the popup.
TEST_F(TutorialFlowTest, AQuitBeforeALateStepNotificationNeverOpensThePopup) {
    // The popup belongs to the setting where skipping is off; with the default the popup could not
    // open and the test would prove nothing.
    Boot(R"({"tutorial_skippable": "false"})");
    // Spells out kStep2's taps instead of using it, because its final 1.2 s wait would let the
    // notification arrive before the quit. Here 0.1 s of the 0.5 s has gone.
    ASSERT_EQ(Play(std::string(kStep0) + kStep1 +
                   "wait 0.3s\ntap SoloLayout/SoloBoard/Label_full_house\n"
                   "wait 0.5s\ntap BoardTooltipFade\nwait 0.1s\n"),
              0)
        << log.str();
    ASSERT_EQ(System().currentStep, 3);  // moved at once; its notification is due in 0.5 s
    Get<SimpleEvent>(match_screen_assets::OnGameplayQuit).Invoke();
    ASSERT_EQ(Play("wait 1s\n"), 0);
    EXPECT_FALSE(System().WaitingAtPopup());
    EXPECT_NE(Focus(), tutorial_assets::SkipPopupState);
    EXPECT_EQ(Count("tutorial_step_3"), 1u) << "the late event stays";
    EXPECT_TRUE(Flag(assets::TutorialCompleted)) << "quitting counts as completion";
}

// Fault: ending during a tooltip step undoes the step, so the next match can be rolled and a tooltip
// closed later does not advance a finished tutorial.
TEST_F(TutorialFlowTest, EndingDuringATooltipStepGivesTheFirstRollBackAndStopsListening) {
    // With "bot" the skip leads straight into another match, which is where a first roll left
    // blocked would show.
    Boot(R"({"tutorial_start_game": "bot"})");
    ASSERT_EQ(Play(std::string(kStep0) + kStep1 + "wait 0.3s\n"), 0) << log.str();
    auto& tooltip = Get<TooltipTutorialController>(tutorial_assets::Tooltip);
    ASSERT_TRUE(tooltip.Listening());
    ASSERT_EQ(Play("tap TutorialSkipButton\nwait 1s\n"), 0) << log.str();
    EXPECT_FALSE(tooltip.Listening());
    auto* firstRoll = game->Scene().FindByPath("MatchCanvas/MatchScreen/Content/BottomBar/FirstRollButton");
    ASSERT_NE(firstRoll, nullptr);
    EXPECT_TRUE(firstRoll->GetComponent<engine::Button>()->interactable);
    // The step number itself does not matter here, only that the late tooltip event leaves it
    // unchanged after more than the 0.5 s delay.
    const int step = System().currentStep;
    Get<SimpleEvent>("Event_OnBoardTooltipClosed").Invoke();
    ASSERT_EQ(Play("wait 1s\n"), 0);
    EXPECT_EQ(System().currentStep, step);
    ASSERT_EQ(Play("waitfor FirstRollButton 5\ntap FirstRollButton\nwait 0.8s\nexpect RollButton\n"), 0)
        << log.str();
}

}  // namespace
}  // namespace kestro

namespace kestro {
namespace {

// The hand's choice of hint, as one table.
TEST(TutorialHintChoiceTest, TheHintFollowsTheMomentOfTheStep) {
    // Two scripted rolls make 2 the last roll, which is the value of `rolls` that moves the table
    // from rolling hints to scoring hints.
    TutorialStepDice dice;
    dice.diceRolls = {DiceRoll{{6, 6, 2, 6, 3}}, DiceRoll{{-1, -1, 6, -1, 1}}};
    TutorialStepTooltip tooltip;
    struct Case {
        const char* name;
        const TutorialStepBase* step;
        int firstFace, rolls, toHold;
        bool playInteractable;
        HintType hint;
    };
    // Neighbouring rows differ in what decides the hint: `toHold` going from 2 to 0 moves it from
    // the dice to the roll button, `rolls` from 1 to 2 moves it to the rows, and
    // `playInteractable` then moves it to the play button. The first row has a roll made and still
    // gives Empty, as there is no step.
    const Case cases[] = {
        {"past the list", nullptr, 3, 1, 0, false, HintType::Empty},
        {"a tooltip step", &tooltip, 0, 0, 0, false, HintType::Empty},
        {"before the first roll", &dice, 0, 0, 0, false, HintType::FirstRollButton},
        {"dice left to hold", &dice, 6, 1, 2, false, HintType::DiceLockHint},
        {"every kept die held", &dice, 6, 1, 0, false, HintType::RollButtonHint},
        {"after the last roll, no row chosen", &dice, 6, 2, 0, false, HintType::PlayScoreHint},
        {"after the last roll, row chosen", &dice, 6, 2, 0, true, HintType::PlayButtonHint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseHint(c.step, c.firstFace, c.rolls, c.toHold, c.playInteractable), c.hint);
    }
}

TEST_F(TutorialFlowTest, TheHandPointsAtEachMomentAfterItsDelayAndAHeldDieLosesItsHand) {
    Boot();
    auto& hand = *game->Scene()
                      .FindByPath("MatchCanvas/MatchScreen/Content/TutorialHands")
                      ->GetComponent<TutorialHandAnimation>();
    // Together with the 0.7 s wait below this brackets the delay: no hand after 1.5 s, one hand
    // after 2.2 s.
    ASSERT_EQ(Play("wait 1.5s\n"), 0);
    EXPECT_TRUE(hand.Hands().empty()) << "not before the delay";
    ASSERT_EQ(Play("wait 0.7s\n"), 0);
    ASSERT_EQ(hand.Hands().size(), 1u);
    EXPECT_EQ(hand.Hands().begin()->second->name, match_screen_nodes::FirstRoll);
    // Step 1's second roll keeps three dice: one hand on each, and a held one loses its hand.
    ASSERT_EQ(Play(std::string(kStep0) + "tap FirstRollButton\nwait 3s\n"), 0) << log.str();
    EXPECT_EQ(hand.ActiveHint(), HintType::DiceLockHint);
    EXPECT_EQ(hand.Hands().size(), 3u);
    auto& hints = Get<TutorialAnimationsController>(tutorial_assets::Animations);
    EXPECT_TRUE(hints.AnyShakeRunning()) << "the dice to hold shake";
    // Holding one of the three kept dice removes that die's hand and leaves the other two, so 3
    // becomes 2 while the hint stays the same.
    ASSERT_EQ(Play("tap DieButton_0\nwait 0.5s\n"), 0);
    EXPECT_EQ(hand.Hands().size(), 2u);
    ASSERT_EQ(Play("tap DieButton_1\ntap DieButton_3\nwait 3s\n"), 0);
    EXPECT_EQ(hand.ActiveHint(), HintType::RollButtonHint);
    ASSERT_EQ(hand.Hands().size(), 1u);
    EXPECT_EQ(hand.Hands().begin()->second->name, match_screen_nodes::Roll);
}

// Quitting mid-hint, mid-shake or mid-panel leaves nothing running on the tutorial's nodes.
TEST_F(TutorialFlowTest, QuittingDuringAHintAShakeOrThePanelLeavesNoTweenNorTaskBehind) {
    struct Case {
        const char* name;
        const char* before;
    };
    // The times pick the moment of the quit: 1 s falls before the hand appears and 2.5 s after it,
    // the third script stops at step 1 with dice still to hold, and 0.05 s after a tap lands
    // inside the panel's sequence.
    for (Case c : {Case{"a pending hand", "wait 1s\n"}, Case{"a shown hand", "wait 2.5s\n"},
                   Case{"a dice shake",
                        "tap FirstRollButton\nwait 0.8s\ntap SoloBoard/P0C0/fives\ntap PlayButton\n"
                        "wait 2s\ntap FirstRollButton\nwait 1.5s\n"},
                   Case{"the panel's sequence", "tap FirstRollButton\nwait 0.05s\n"}}) {
        SCOPED_TRACE(c.name);
        Boot();
        ASSERT_EQ(Play(c.before), 0) << log.str();
        auto& hand = *game->Scene()
                          .FindByPath("MatchCanvas/MatchScreen/Content/TutorialHands")
                          ->GetComponent<TutorialHandAnimation>();
        Get<SimpleEvent>(match_screen_assets::OnGameplayQuit).Invoke();
        ASSERT_EQ(Play("wait 1s\n"), 0);
        EXPECT_FALSE(hand.WaitPending());
        EXPECT_TRUE(hand.Hands().empty());
        EXPECT_FALSE(Get<TutorialAnimationsController>(tutorial_assets::Animations).AnyShakeRunning());
        // Looks in the scene as well, since an empty Hands() shows only that the component has
        // forgotten its hands, not that their nodes are gone.
        EXPECT_EQ(game->Scene().FindByPath("MatchCanvas/MatchScreen/Content/TutorialHands/TutorialHand"),
                  nullptr);
        EXPECT_FALSE(Visible(tutorial_nodes::Panel));
        // What still runs belongs to live nodes only: a few more frames touch nothing destroyed.
        ASSERT_EQ(Play("wait 0.5s\n"), 0);
        game.reset();
    }
}

}  // namespace
}  // namespace kestro

namespace kestro {
namespace {

TEST_F(TutorialFlowTest, TheStartPanelShowsAtTheStartAndTheBoostersWaitForTheEnd) {
    Boot();
    EXPECT_TRUE(Visible("\"Your first match!\""));
    auto* booster = game->Scene().FindByPath("MatchCanvas/MatchScreen/Content/BottomBar/BonusRollButton");
    ASSERT_NE(booster, nullptr);
    ASSERT_EQ(Play("wait 2.5s\n"), 0);
    EXPECT_FALSE(Visible("\"Your first match!\""));
    EXPECT_EQ(game->Scene().FindByPath("MatchCanvas/MatchScreen/Content/TutorialStart/TutorialStartPanel"),
              nullptr)
        << "its fade ends by destroying it";
    ASSERT_EQ(Play(std::string(kStep0) + "tap TutorialSkipButton\nwait 1s\n"), 0) << log.str();
    // Activated by the test itself, so that the check below is about the button being interactable
    // and not about whether the match would show it now.
    booster->SetActive(true);
    ASSERT_EQ(Play("wait 0.1s\n"), 0);
    EXPECT_TRUE(booster->GetComponent<engine::Button>()->interactable);
}

}  // namespace
}  // namespace kestro

namespace kestro {
namespace {

// The skip button's room: the match screen's bottom edge is raised while the switch is on, from the
// tutorial's start until the match finishes; with the switch off, nothing moves.
TEST_F(TutorialFlowTest, TheSkipButtonsRoomLastsUntilTheMatchFinishesAndOnlyWhenSkippable) {
    for (bool skippable : {true, false}) {
        SCOPED_TRACE(skippable ? "skippable" : "not skippable");
        Boot(skippable ? "" : R"({"tutorial_skippable": "false"})");
        auto* content = game->Scene().FindByPath("MatchCanvas/MatchScreen/Content");
        ASSERT_NE(content, nullptr);
        // The two values belong together: taking 110 off the height pulls each edge in by 55, and
        // moving up by 55 puts the top edge back, so only the bottom edge rises, by 110.
        EXPECT_FLOAT_EQ(content->rect.sizeDelta.y, skippable ? -110.f : 0.f);
        EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, skippable ? 55.f : 0.f);
        // No frame runs between this event and the checks, so the layout must be restored within
        // the call.
        Get<SimpleEvent>(match_assets::OnGameplayFinishedSystems).Invoke();
        EXPECT_FLOAT_EQ(content->rect.sizeDelta.y, 0.f);
        EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, 0.f);
        game.reset();
    }
}

}  // namespace
}  // namespace kestro

namespace kestro {
namespace {

// The panel in the match: the helper slides in with the first text; a change of language rewrites the
// shown text where it stands; a tooltip opened slides the helper out and the texts away; so does the end.
TEST_F(TutorialFlowTest, ThePanelsHelperSlidesWithTheTextsAndALanguageChangeRewritesInPlace) {
    Boot();
    ASSERT_EQ(Play("wait 1s\n"), 0);
    auto* content = game->Scene().FindByPath("MatchCanvas/MatchScreen/Content");
    ASSERT_NE(content, nullptr);
    auto& panel = *content->Find("TutorialTextPanelHolder")->GetComponent<TutorialTextPanel_Kestro>();
    engine::Node& helper = *content->Find(tutorial_nodes::Helper);
    EXPECT_FLOAT_EQ(helper.rect.anchoredPosition.x, 0) << "in from the left edge";
    ASSERT_EQ(panel._activeContainer, 1);
    const float scale = panel._textContainer1->rect.localScale.x;
    EXPECT_FLOAT_EQ(scale, 1);
    Get<StringVariable>(assets::CurrentLanguage).SetValue("Spanish");
    // Short on purpose: a swap of containers or a scale animation started by the language change
    // would still be under way at the checks.
    ASSERT_EQ(Play("wait 0.05s\n"), 0);
    EXPECT_EQ(panel._activeContainer, 1) << "no swap";
    EXPECT_FLOAT_EQ(panel._textContainer1->rect.localScale.x, 1) << "no animation";
    EXPECT_TRUE(Visible("\"¡Hola! Toca Tirar para lanzar los cinco dados.\"")) << log.str();
    Get<StringVariable>(assets::CurrentLanguage).SetValue("English");
    ASSERT_EQ(Play(std::string(kStep0) + kStep1 +
                   "wait 0.3s\ntap SoloLayout/SoloBoard/Label_full_house\n"
                   "wait 0.6s\n"),
              0)
        << log.str();
    // Its own width plus 10 to the left of its resting place at 0, so no part of it remains inside
    // the edge.
    EXPECT_FLOAT_EQ(helper.rect.anchoredPosition.x, -(helper.rect.sizeDelta.x + 10))
        << "out with the tooltip";
    EXPECT_FALSE(Visible(tutorial_nodes::Panel));
    EXPECT_FALSE(Visible(tutorial_nodes::StaticMascot));
    ASSERT_EQ(Play("tap BoardTooltipFade\nwait 1.2s\n"), 0) << log.str();
    EXPECT_FLOAT_EQ(helper.rect.anchoredPosition.x, 0) << "back with the next step's text";
    ASSERT_EQ(Play("tap TutorialSkipButton\nwait 1s\n"), 0) << log.str();
    EXPECT_FLOAT_EQ(helper.rect.anchoredPosition.x, -(helper.rect.sizeDelta.x + 10)) << "out at the end";
    EXPECT_FALSE(Visible(tutorial_nodes::Panel));
}

}  // namespace
}  // namespace kestro

namespace kestro {
namespace {

// A text change asked for during a roll waits for its end; a moment already shown never animates again;
// the text for "every die held" comes with the last die held, the earlier one staying until then.
TEST_F(TutorialFlowTest, ThePanelWaitsOutTheRollNeverRepeatsAMomentAndChangesWithTheLastDieHeld) {
    Boot();
    auto& panel = *game->Scene()
                       .FindByPath("MatchCanvas/MatchScreen/Content/TutorialTextPanelHolder")
                       ->GetComponent<TutorialTextPanel_Kestro>();
    ASSERT_EQ(Play(kStep0), 0) << log.str();
    // Stops 0.05 s into the roll, while input is blocked and the text change is still held back.
    ASSERT_EQ(Play("tap FirstRollButton\nwait 0.05s\n"), 0) << log.str();
    EXPECT_TRUE(panel.HasDeferredUpdate()) << "the roll blocks input";
    // Across this test the tuple goes from (1, 0, true) through (1, 1, false) to (1, 1, true): the
    // step, the rolls made, and whether no kept die is left to hold, which is also true before the
    // first roll.
    EXPECT_EQ(panel.LastStep(), std::make_tuple(1, 0, true));
    ASSERT_EQ(Play("wait 0.8s\n"), 0);
    EXPECT_FALSE(panel.HasDeferredUpdate());
    EXPECT_EQ(panel.LastStep(), std::make_tuple(1, 1, false));
    // Kept by value before the taps. A new animation would replace the panel's sequence, so an
    // equal value afterwards means none was started.
    const auto shown = panel._sequence;
    // Two of the three kept dice: the hold changes, but the moment does not until die 3 follows.
    ASSERT_EQ(Play("tap DieButton_0\ntap DieButton_1\nwait 0.2s\n"), 0) << log.str();
    EXPECT_EQ(panel._sequence, shown) << "still the same moment: no new animation";
    EXPECT_TRUE(Visible("\"Tap the three sixes to keep them.\""));
    ASSERT_EQ(Play("tap DieButton_3\nwait 0.3s\n"), 0) << log.str();
    EXPECT_EQ(panel.LastStep(), std::make_tuple(1, 1, true));
    EXPECT_TRUE(Visible("\"Now roll the other dice again.\""));
}

}  // namespace
}  // namespace kestro
