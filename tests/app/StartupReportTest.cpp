// The start-up report: when home counts as taking a tap, and the process figures it prints.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <sstream>
#include <thread>

#include "app/StartupReport.h"
#include "engine/ProcessStats.h"
#include "engine/scene/SceneFixture.h"

namespace kestro::app {
namespace {

using engine::testing::SceneTest;

// A home-like button ("Play" with a label inside) under a full-screen loading cover sorted above it.
class StartupReportTest : public SceneTest {
  protected:
    int clicks = 0;
    engine::Button& play = ButtonBox(canvas, "Play", 100, 100, 300, 120, &clicks);
    engine::Node& label = Box(play.GetNode(), "Label", 0, 0, 300, 120);
    engine::Node& cover = scene.CreateCanvas("Cover", 100);
    void SetUp() override {
        cover.AddChild("Panel").AddComponent<engine::Image>();
        cover.Find("Panel")->rect.Stretch();
        loop.Frames(1);
    }
    // What a real tap at the button's centre does now.
    bool RealTapClicks() {
        int before = clicks;
        Tap(250, 160);
        return clicks > before;
    }
};

TEST_F(StartupReportTest, ATapCountsExactlyWhenARealTapWouldClick) {
    struct Case {
        const char* what;
        std::function<void()> set;
        bool clicks;
    };
    std::vector<Case> cases = {
        {"under the loading cover", [] {}, false},
        {"cover gone", [&] { cover.SetActive(false); }, true},
        {"a fading group that lets taps through",
         [&] { cover.AddComponent<engine::CanvasGroup>().blocksRaycasts = false; }, true},
        {"a group above the button that takes no input",
         [&] {
             cover.SetActive(false);
             canvas.AddComponent<engine::CanvasGroup>().interactable = false;
         },
         false},
        {"button not interactable",
         [&] {
             cover.SetActive(false);
             play.interactable = false;
         },
         false},
        {"button hidden",
         [&] {
             cover.SetActive(false);
             play.GetNode().SetActive(false);
         },
         false},
        {"input switched off",
         [&] {
             cover.SetActive(false);
             scene.Events().inputEnabled = false;
         },
         false},
        {"another button drawn over the centre",
         [&] {
             cover.SetActive(false);
             static int other = 0;
             ButtonBox(canvas, "Other", 200, 140, 100, 40, &other);
         },
         false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        loop.Frames(1);
        EXPECT_EQ(StartupReport::TapWouldClick(scene, play.GetNode()), c.clicks);
        EXPECT_EQ(RealTapClicks(), c.clicks);
        // Undo.
        for (auto* g : cover.GetComponents<engine::CanvasGroup>()) cover.DestroyComponent(*g);
        for (auto* g : canvas.GetComponents<engine::CanvasGroup>()) canvas.DestroyComponent(*g);
        if (engine::Node* other = canvas.Find("Other")) scene.Destroy(*other);
        cover.SetActive(true);
        play.interactable = true;
        play.GetNode().SetActive(true);
        scene.Events().inputEnabled = true;
        loop.Frames(1);
    }
}

TEST_F(StartupReportTest, PrintsOnceAtTheFirstFrameHomeTakesATapAndTheMemoryAtTheEnd) {
    std::ostringstream out;
    StartupReport report(scene, out, "Play");
    report.Watch(loop);
    // A backend's drawing, hooked in after the report (as the window is, when it starts running).
    std::vector<bool> printedBeforeDraw;
    engine::Lifetime backend;
    loop.EveryFrame([&] { printedBeforeDraw.push_back(!out.str().empty()); }, &backend,
                    engine::FramePhase::Render);
    loop.Frames(3);
    EXPECT_FALSE(report.HomeAcceptedAfter());
    cover.SetActive(false);
    loop.Frames(1);
    ASSERT_TRUE(report.HomeAcceptedAfter());
    EXPECT_FALSE(printedBeforeDraw.back()) << "the time is taken once the frame is drawn";
    EXPECT_GT(*report.HomeAcceptedAfter(), 0);
    loop.Frames(3);
    report.PrintUnreached();
    report.PrintMemory();
    std::string text = out.str();
    EXPECT_EQ(text.find("first tap on home accepted"), 0u) << text;
    EXPECT_NE(text.find("(frame 5,"), std::string::npos) << text;
    EXPECT_EQ(text.find("first tap on home accepted", 1), std::string::npos) << text;
    EXPECT_EQ(text.find("no tap"), std::string::npos) << text;
    EXPECT_NE(text.find("memory: peak resident"), std::string::npos) << text;
}

TEST_F(StartupReportTest, SaysSoWhenHomeNeverTookATap) {
    std::ostringstream out;
    StartupReport report(scene, out, "Play");
    report.Watch(loop);
    loop.Frames(5);
    report.PrintUnreached();
    EXPECT_EQ(out.str(), "home took no tap in this run\n");
}

TEST(ProcessStatsTest, StartTimeIsField22AfterTheCommandName) {
    // Fields 3..21 are filler here; the start time (field 22) is 500 ticks, at 100 ticks a second.
    std::string fields;
    for (int f = 3; f <= 21; ++f) fields += " " + std::to_string(f);
    struct Case {
        std::string line;
        std::optional<double> since;
    };
    const Case cases[] = {
        {"42 (kestro) " + fields.substr(1) + " 500 7 8", 15.0},
        // A command name with spaces and parentheses must not shift the fields.
        {"42 (a) b (c)) " + fields.substr(1) + " 500 7 8", 15.0},
        {"42 (kestro) " + fields.substr(1), std::nullopt},            // cut short
        {"42 (kestro) " + fields.substr(1) + " 5x0", std::nullopt},   // not a number
        {"42 kestro " + fields.substr(1) + " 500", std::nullopt},     // no command name
        {"42 (kestro) " + fields.substr(1) + " 9000", std::nullopt},  // after now
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::optional<double> since = engine::SecondsSinceStart(c.line, 100, 20.0);
        ASSERT_EQ(since.has_value(), c.since.has_value());
        if (since) {
            EXPECT_DOUBLE_EQ(*since, *c.since);
        }
    }
}

TEST(ProcessStatsTest, MemoryFiguresComeFromTheirOwnLines) {
    const char* status =
        "Name:\tkestro\nVmPeak:\t  400000 kB\nVmSize:\t  390000 kB\nVmHWM:\t   20480 kB\nVmRSS:\t   18000 "
        "kB\n"
        "RssAnon:\t 5000 kB\n";
    engine::ProcessMemory m = engine::ParseProcessMemory(status);
    EXPECT_EQ(m.peakKb, 20480);
    EXPECT_EQ(m.residentKb, 18000);
    EXPECT_EQ(engine::ParseProcessMemory("").peakKb, 0);
}

TEST(ProcessStatsTest, TheLiveFiguresMoveWithTheProcess) {
    engine::ProcessMemory before = engine::ReadProcessMemory();
    ASSERT_GT(before.residentKb, 0);
    EXPECT_GE(before.peakKb, before.residentKb);
    // 32 MiB written page by page must show in the high-water mark.
    constexpr size_t kBytes = 32u << 20;
    auto block = std::make_unique<char[]>(kBytes);
    std::memset(block.get(), 1, kBytes);
    engine::ProcessMemory after = engine::ReadProcessMemory();
    EXPECT_GE(after.peakKb, before.residentKb + 30 * 1024) << block[kBytes - 1];

    std::optional<double> start = engine::SecondsSinceProcessStart();
    ASSERT_TRUE(start);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    std::optional<double> later = engine::SecondsSinceProcessStart();
    ASSERT_TRUE(later);
    EXPECT_GE(*later - *start, 0.029);
    EXPECT_LT(*later - *start, 5.0);
}

}  // namespace
}  // namespace kestro::app
