/*
 * Runs short text scripts through a ScriptDriver against a small canvas scene and checks the exit
 * code, the message and the dumped JSON. SetUp builds the scene, a test hands a script to Run, and
 * Run loads it, plays it to its end and leaves the driver's text in message. The scene, the frame
 * loop, the output stream and the counters belong to the fixture while the driver is made anew for
 * each Run, so a second Run in one test goes on from the state and the clock that the first one
 * left. Tests rely on this when they change a switch between two runs.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "SceneFixture.h"
#include "engine/AppLifecycle.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/scene/IDumpDetails.h"

namespace kestro::engine::testing {
namespace {

// Home with a Play button; Play opens a shop panel (after a frame, as a screen would); back closes it.
class ScriptDriverTest : public SceneTest {
  protected:
    AppLifecycle lifecycle;
    std::ostringstream out;
    Node& shop = Box(canvas, "Shop", 0, 0, 1080, 1920);
    // BackWatcher raises backs through a pointer and the Play button raises clicks, so a test can
    // tell a step that ran from one that had an effect.
    int backs = 0, clicks = 0;

    // Plays the screen that answers the back button. It sits on the canvas and not on the shop, so
    // hiding the shop does not hide the watcher with it.
    struct BackWatcher : Component {
        Scene* s = nullptr;
        int* n = nullptr;
        Node* shop = nullptr;
        void Update() override {
            if (s->BackPressedThisFrame()) {
                ++*n;
                shop->SetActive(false);
            }
        }
    };

    void SetUp() override {
        scene.SetLifecycle(&lifecycle);
        Node& home = canvas.AddChild("Home");
        home.rect.Stretch();
        auto& play = ButtonBox(home, "Play", 340, 800, 400, 150, &clicks);
        play.GetNode().AddChild("Label").AddComponent<Text>().SetText("Play");
        play.GetNode().Find("Label")->rect.Stretch();
        // The click only queues the opening, so the shop is still hidden in the frame of the tap.
        // A script has to wait or use waitfor before it expects "Shop".
        conns.push_back(play.onClick.Add([this] { loop.NextFrame([this] { shop.SetActive(true); }); }));
        shop.AddChild("Title").AddComponent<Text>().SetText("Shop");
        shop.SetActive(false);
        auto& w = canvas.AddComponent<BackWatcher>();
        w.s = &scene;
        w.n = &backs;
        w.shop = &shop;
    }
    // Returns the driver's exit code: 0 when the script passed, 1 for a failed or unreadable step,
    // kUnusableScript when there are no steps. A script that Load refuses is never run, so none of
    // its steps touch the scene. The message is taken in both branches because the driver ends
    // with the call.
    int Run(const std::string& script, ScriptDriver::ScreenshotFn shot = {}) {
        ScriptDriver driver(scene, loop, std::move(shot), &out);
        if (!driver.Load(script)) {
            message = driver.Message();
            return driver.ExitCode();
        }
        int code = driver.RunToEnd(2000);
        message = driver.Message();
        return code;
    }
    std::string message;
};

// The tap opens the shop a frame later, which the waitfor with its limit of 1 s covers. The back
// step is seen once by BackWatcher, which hides the shop again, so backs is 1 and the final dump
// holds Play but nothing of the shop.
TEST_F(ScriptDriverTest, PlaysAScriptLikeAPerson) {
    int code = Run(R"(# open the shop and come back
expect "Play"
expect-not "Shop"
tap "Play"
waitfor "Shop" 1
back
wait 2f
expect-not "Shop"
wait 0.1s
dump
)");
    EXPECT_EQ(code, 0) << message;
    EXPECT_EQ(backs, 1);
    std::string dump = out.str();
    EXPECT_NE(dump.find("\"path\":\"Canvas/Home/Play\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"interactable\":true"), std::string::npos);
    EXPECT_NE(dump.find("\"text\":\"Play\""), std::string::npos);
    EXPECT_EQ(dump.find("Shop"), std::string::npos) << "hidden nodes are not dumped";
}

// A control that is shown before it takes taps (a fade-in, an ad still to close): waitfor-usable waits
// for the taps, where waitfor would let the script tap into nothing.
TEST_F(ScriptDriverTest, WaitForUsableWaitsUntilTheControlTakesTaps) {
    auto& group = canvas.Find("Home")->AddComponent<CanvasGroup>();
    // The group sits on Home, above Play, so Play is still drawn while its taps are refused. The
    // timer below lifts this after 0.5 s of loop time, which passes as the scripts step the loop.
    group.interactable = false;
    [[maybe_unused]] TimerHandle opens = loop.CallAfter(0.5, [&] { group.interactable = true; });
    // Play is visible from the start, so waitfor returns well before the 0.5 s and the tap lands
    // on a disabled control. The script still ends with 0: a tap without effect is not an error.
    EXPECT_EQ(Run("waitfor Home/Play 1\ntap Home/Play\nwait 2f\n"), 0) << message;
    EXPECT_EQ(clicks, 0) << "visible is not usable: the first tap does nothing";
    // Here the step holds until the timer has fired. The two frames after the tap give the queued
    // opening time to show the shop.
    EXPECT_EQ(Run("waitfor-usable Home/Play 1\ntap Home/Play\nwait 2f\nexpect \"Shop\"\n"), 0) << message;
    EXPECT_EQ(clicks, 1);
    EXPECT_GE(loop.UnscaledTime(), 0.5);

    // The timer has already fired, so nothing switches the group on again and the 0.2 s run out.
    // The message must then give the reason that held the control back.
    group.interactable = false;
    EXPECT_EQ(Run("waitfor-usable \"Play\" 0.2\n"), 1);
    EXPECT_NE(message.find("text \"Play\" is visible but takes no taps yet"), std::string::npos) << message;
    group.interactable = true;
    // The group is usable again by now, which leaves the scene-wide input switch as the one thing
    // in the way and gives a different reason in the message.
    scene.Events().inputEnabled = false;
    EXPECT_EQ(Run("waitfor-usable Home/Play 0.2\n"), 1);
    EXPECT_NE(message.find("node Home/Play is visible but input is blocked"), std::string::npos) << message;
    scene.Events().inputEnabled = true;
    EXPECT_EQ(Run("waitfor-usable Missing/Node 0.2\n"), 1);
    EXPECT_NE(message.find("node Missing/Node is not visible"), std::string::npos) << message;
}

TEST_F(ScriptDriverTest, FailingExpectationNamesTheLineAndWhatWasVisible) {
    int code = Run("tap Home/Play\nwait 2f\nexpect \"Settings\"\ntap \"Play\"\n");
    EXPECT_EQ(code, 1);
    EXPECT_NE(message.find("line 3"), std::string::npos) << message;
    EXPECT_NE(message.find("\"Settings\" is not visible"), std::string::npos) << message;
    EXPECT_NE(message.find("\"Shop\""), std::string::npos) << "lists the visible texts: " << message;
}

// Mixes scripts refused at load with scripts that fail while running; both end with 1, and the
// needle is the part of the message that tells them apart.
TEST_F(ScriptDriverTest, ErrorsOfScriptsAndTargets) {
    struct Case {
        const char* script;
        const char* needle;
    };
    std::vector<Case> cases = {
        {"tap\n", "line 1: cannot read step"},
        {"wait soon\n", "cannot read step"},
        {"expect \"open\n", "unclosed quote"},
        {"waitfor \"Never\" 0.2\n", "gave up after"},
        {"tap Missing/Node\n", "node Missing/Node is not visible"},
        {"screenshot /tmp/x.png\n", "no screenshots without a window backend"},
        // A wait that does not fit a frame count is refused at load, naming its line.
        {"back\nwait 1e300f\n", "line 2: cannot read step: wait 1e300f (times are at most 86400 s"},
        {"wait 86401\n", "line 1: cannot read step: wait 86401 (times are at most"},
        {"wait 9999999999s\n", "line 1: cannot read step: wait 9999999999s"},
        {"wait inf\n", "line 1: cannot read step"},
        {"wait nan\n", "line 1: cannot read step"},
    };
    // All cases share one scene. In the case with back on its first line, the second line is
    // refused at load, so the back press is never carried out.
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Run(c.script), 1);
        EXPECT_NE(message.find(c.needle), std::string::npos) << message;
    }
}

TEST_F(ScriptDriverTest, TimesAndOffsetsOutOfReachAreRefusedWithTheirLine) {
    // Each would wait forever, overflow a frame count or move the pointer to nowhere.
    for (const char* step : {"wait 1e300s", "wait 1e300", "wait inf", "wait nan", "wait -1", "wait 1e20f",
                             "wait 1.5f", "wait 86401s", "waitfor \"Shop\" 1e300", "waitfor \"Shop\" nan",
                             "drag Home/Play nan 0", "drag Home/Play 0 inf", "drag Home/Play 1e40 0",
                             "drag Home/Play 10 10 1e300", "drag Home/Play 10x 0"}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(Run(std::string("expect \"Play\"\n") + step + "\n"), 1);
        // rfind with position 0 can match only at the start of the message, so comparing with 0 is
        // a starts-with check.
        EXPECT_EQ(message.rfind(std::string("line 2: cannot read step: ") + step, 0), 0u) << message;
    }
    // The largest accepted values still load.
    ScriptDriver driver(scene, loop, {}, &out);
    // The script is loaded but not run, since it would wait two days. The frame limit matches the
    // time limit at 60 frames a second: 86400 * 60 = 5184000.
    EXPECT_TRUE(driver.Load("wait 86400s\nwait 5184000f\ndrag Home/Play -100000 100000 0\n"))
        << driver.Message();
}

// Blank lines and comments give no steps. Such a script gets a code of its own instead of 0, so an
// empty file cannot pass for a successful run.
TEST_F(ScriptDriverTest, AScriptWithoutStepsIsUnusable) {
    for (const char* script : {"", "\n\n", "# only a comment\n   \n"}) {
        SCOPED_TRACE(script);
        EXPECT_EQ(Run(script), ScriptDriver::kUnusableScript);
        EXPECT_EQ(message, "the script has no steps");
    }
}

// The path reaches the callback unchanged, and its true answer lets the step pass. Without a
// callback the same step fails, as the table of errors above shows.
TEST_F(ScriptDriverTest, ScreenshotGoesThroughTheBackend) {
    std::string asked;
    EXPECT_EQ(Run("screenshot out.png\n",
                  [&](const std::string& p) {
                      asked = p;
                      return true;
                  }),
              0);
    EXPECT_EQ(asked, "out.png");
}

// The alpha of 0 is set on the parent while the label keeps its own colour, so visibility has to
// take the groups above a text into account.
TEST_F(ScriptDriverTest, TextCoveredByAnInvisibleGroupIsNotVisible) {
    canvas.Find("Home")->AddComponent<CanvasGroup>().alpha = 0;
    EXPECT_EQ(Run("expect \"Play\"\n"), 1);
}

// A hit area drawn transparent, as over a die: a person's finger finds it, so a tap by its name does too,
// through the same raycast (what covers it or switches input off still gets in the way).
TEST_F(ScriptDriverTest, TapsByNameReachTransparentHitAreasAsAFingerWould) {
    // Supplies the details that the dump must show under "state" for a node that is reached but
    // not drawn.
    struct Face : Component, IDumpDetails {
        void AddDumpDetails(Json& state) const override {
            state["face"] = 4;
            state["held"] = true;
        }
    };
    struct Case {
        const char* label;
        bool raycastTarget;
        bool groupBlocks;
        bool inputOn;
        int clicks;  // -1: the target is not found at all
    };
    // Being found and being clicked are separate: with input off the node is still found, so the
    // script passes with 0 clicks, while a node that the raycast cannot hit is not found and the
    // tap itself fails.
    const Case cases[] = {
        {"transparent hit area", true, true, true, 1},
        {"input switched off", true, true, false, 0},
        {"not a raycast target", false, true, true, -1},
        {"under a group that lets taps through", true, false, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        int hits = 0;
        Button& die = ButtonBox(*canvas.Find("Home"), "DieButton_0", 100, 1500, 160, 160, &hits);
        // Alpha 0 takes the button out of the visible nodes, so the tap can find it only as a
        // raycast target.
        die.GetNode().GetComponent<Image>()->color = {1, 1, 1, 0};
        die.GetNode().GetComponent<Image>()->raycastTarget = c.raycastTarget;
        die.GetNode().AddComponent<Face>();
        auto& group = die.GetNode().AddComponent<CanvasGroup>();
        group.blocksRaycasts = c.groupBlocks;
        scene.Events().inputEnabled = c.inputOn;
        // The stream keeps the text of earlier rounds, and two dumps in a row would not parse as
        // one JSON document.
        out.str("");
        int code = Run("tap DieButton_0\nwait 1f\ndump\n");
        scene.Events().inputEnabled = true;
        if (c.clicks < 0) {
            EXPECT_EQ(code, 1);
            EXPECT_NE(message.find("node DieButton_0 is not visible"), std::string::npos) << message;
            // The failed tap ends the script before its dump step, so nothing is written.
            EXPECT_EQ(out.str(), "");
        } else {
            EXPECT_EQ(code, 0) << message;
            EXPECT_EQ(hits, c.clicks);
            auto dump = ParseJson(out.str());
            ASSERT_TRUE(dump.has_value()) << out.str();
            const Json* entry = nullptr;
            for (auto& node : *dump)
                if (node["path"] == "Canvas/Home/DieButton_0") entry = &node;
            ASSERT_NE(entry, nullptr) << out.str();
            EXPECT_EQ((*entry)["visible"], false);
            EXPECT_EQ((*entry)["state"], Json::parse(R"({"face":4,"held":true})"));
            // What is drawn carries neither: the dump of visible nodes stays as it was.
            for (auto& node : *dump) {
                if (node["path"] != "Canvas/Home/Play") continue;
                EXPECT_FALSE(node.contains("visible") || node.contains("state")) << node.dump();
            }
        }
        // The rounds reuse the name DieButton_0, so the old button has to be gone before the next
        // one is added.
        scene.Destroy(die.GetNode());
        loop.Frames(1);
    }
}

}  // namespace
}  // namespace kestro::engine::testing
