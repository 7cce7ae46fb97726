// The countdown labels: the base ticks once a second against the device's clock while its screen is
// open and calls its expiry hook once the end has passed; the timer label shows the time left on a
// persisted timer at each of its ticks and in the current language.
#include <gtest/gtest.h>

#include <functional>

#include "economy/UI_CountdownText.h"
#include "economy/UI_LocalizedTimerWithOffsetText.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Scene.h"
#include "foundation/LanguageDataMap.h"
#include "foundation/Localization.h"
#include "foundation/TimeUpdater.h"
#include "foundation/TimerWithOffsetVariable.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

constexpr int64_t kNow = 1767225600;  // the manual clock's start

class TestCountdown : public UI_CountdownText {
  public:
    bool active = true;
    int64_t end = kNow;
    int endReads = 0, expiries = 0;
    std::function<void()> onExpired;
    bool IsTimerActive() override { return active; }
    DateTime GetDateEnd() override {
        ++endReads;
        return DateTime{end};
    }
    void OnTimerExpired() override {
        ++expiries;
        if (onExpired) onExpired();
    }
};

class CountdownFixture : public testing::GameTest {
  protected:
    LanguageDataMap& map = registry.Create<LanguageDataMap>("LanguageDataMap");
    StringVariable& language = registry.Create<StringVariable>("CurrentLanguage");
    LocalizationSystem& localization = registry.Create<LocalizationSystem>("LocalizationSystem");
    std::unique_ptr<engine::Scene> scene;
    engine::Node* canvas = nullptr;

    void SetUp() override {
        localization.CurrentLanguage = &language;
        language._defaultValue = "English";
        map.languages["English"].texts["time_format"] = "{0}d;{0}h;{0}m;{0}s";
        map.languages["Spanish"].texts["time_format"] = "{0} días;{0} h;{0} min;{0} s";
        Enable();
        localization.Initialize();
        world->Frames(1);  // the system reports its start on the next frame
        scene = std::make_unique<engine::Scene>(loop, &world->engineLog, engine::Vec2{1080, 1920});
        canvas = &scene->CreateCanvas("Canvas");
    }
    virtual void Enable() { registry.EnableAll(); }
    // The device's clock and the game time move together.
    void Seconds(double s) {
        clock.AdvanceSeconds(s);
        world->Advance(s);
    }
    engine::Text& Label(const char* name) {
        engine::Node& node = canvas->AddChild(name);
        auto& text = node.AddComponent<engine::Text>();
        text.SetText("designed");
        return text;
    }
};

class CountdownTextTest : public CountdownFixture {
  protected:
    TestCountdown* countdown = nullptr;
    engine::Text* text = nullptr;
    void SetUp() override {
        CountdownFixture::SetUp();
        text = &Label("Countdown");
        countdown = &text->GetNode().AddComponent<TestCountdown>();
        countdown->_localizationSystem = &localization;
        countdown->_countdownText = text;
    }
};

TEST_F(CountdownTextTest, AnEndInThePastExpiresAtOnceAndLeavesTheLabelAsDesigned) {
    countdown->end = kNow - 5;
    countdown->Activated();
    EXPECT_EQ(countdown->expiries, 1);
    EXPECT_EQ(text->text(), "designed");
    EXPECT_FALSE(countdown->_timerRunning);
    Seconds(3);
    EXPECT_EQ(countdown->expiries, 1);
}

TEST_F(CountdownTextTest, AnEndTwoAndAHalfSecondsAheadIsWrittenEachSecondAndExpiresAtTheFirstTickAfterIt) {
    clock.SetMillis(kNow * 1000 - 500);
    countdown->end = kNow + 2;
    countdown->Activated();
    EXPECT_EQ(text->text(), "2s");
    Seconds(0.9);
    EXPECT_EQ(text->text(), "2s") << "one write a second";
    Seconds(0.1);
    EXPECT_EQ(text->text(), "1s");
    Seconds(1);
    EXPECT_EQ(text->text(), "0s");
    Seconds(0.9);
    EXPECT_EQ(countdown->expiries, 0);
    Seconds(0.1);
    EXPECT_EQ(countdown->expiries, 1);
    EXPECT_EQ(text->text(), "0s") << "the label keeps its last text";
    Seconds(3);
    EXPECT_EQ(countdown->expiries, 1);
    EXPECT_EQ(countdown->endReads, 1);
}

TEST_F(CountdownTextTest, DeactivatingStopsTheTicksAndActivatingAgainReadsTheEndAfreshAndShowsItAtOnce) {
    countdown->end = kNow + 3600 + 10;
    countdown->Activated();
    EXPECT_EQ(text->text(), "1h 10s") << "a unit of zero between two is left out";
    countdown->TryToStartTimer();
    EXPECT_EQ(countdown->endReads, 1) << "a running label does not start a second loop";
    countdown->end = kNow + 7200;
    Seconds(1);
    EXPECT_EQ(text->text(), "1h 9s") << "the end is read once per start";
    countdown->Deactivated();
    Seconds(3);
    EXPECT_EQ(text->text(), "1h 9s");
    countdown->Activated();
    EXPECT_EQ(text->text(), "1h 59m 56s");
    Seconds(1);
    EXPECT_EQ(text->text(), "1h 59m 55s");
    // Deactivated and activated within one wait: one loop only, one write a second.
    countdown->Deactivated();
    countdown->Activated();
    Seconds(0.5);
    countdown->Deactivated();
    countdown->Activated();
    Seconds(0.6);
    EXPECT_EQ(text->text(), "1h 59m 54s");
    EXPECT_EQ(countdown->endReads, 4);
    EXPECT_EQ(countdown->expiries, 0);
}

TEST_F(CountdownTextTest, AnInactiveTimerNeitherTicksNorExpiresUntilItIsStartedAgain) {
    countdown->active = false;
    countdown->end = kNow - 1;
    countdown->Activated();
    Seconds(5);
    EXPECT_EQ(text->text(), "designed");
    EXPECT_EQ(countdown->expiries, 0);
    EXPECT_EQ(countdown->endReads, 0);
    // The offer's timer starts while the label is open: the offer asks again.
    countdown->active = true;
    countdown->end = kNow + 5 + 2 * 86400 + 3 * 3600;
    countdown->TryToStartTimer();
    EXPECT_EQ(text->text(), "2d 3h 0m") << "three units at most, the last the next unit";
    countdown->_timeSize = 1;
    Seconds(1);
    EXPECT_EQ(text->text(), "2d");
}

// An offer whose period ends closes its screen, or starts its next period, from the expiry hook.
TEST_F(CountdownTextTest, TheExpiryHookMayDeactivateTheLabelOrStartTheNextPeriod) {
    countdown->end = kNow + 1;
    countdown->onExpired = [this] { countdown->Deactivated(); };
    countdown->Activated();
    Seconds(3);
    EXPECT_EQ(countdown->expiries, 1);
    countdown->onExpired = [this] {
        countdown->end = kNow + 3 + 60;
        countdown->TryToStartTimer();
    };
    countdown->Activated();
    EXPECT_EQ(countdown->expiries, 2);
    EXPECT_EQ(text->text(), "1m 0s") << "the next period shows at once";
    Seconds(1);
    EXPECT_EQ(text->text(), "59s");
}

TEST_F(CountdownTextTest, ADestroyedLabelNeverTicksAgain) {
    countdown->end = kNow + 10;
    countdown->Activated();
    scene->Destroy(text->GetNode());
    // The loop dies with the label: the sanitized build catches a tick that touches it afterwards.
    Seconds(12);
    EXPECT_EQ(canvas->ChildCount(), 0u);
}

class TimerTextTest : public CountdownFixture {
  protected:
    TimeUpdater& updater = registry.Create<TimeUpdater>("TimeUpdater");
    TimerWithOffsetVariable& timer = registry.Create<TimerWithOffsetVariable>("Timer");
    engine::Text* text = nullptr;
    UI_LocalizedTimerWithOffsetText* label = nullptr;

    void Enable() override {
        timer.key = "timer";
        timer._timeUpdater = &updater;
        CountdownFixture::Enable();
    }
    void SetUp() override {
        CountdownFixture::SetUp();
        timer.SetStartAndEndTime(kNow, kNow + 86400 + 2 * 3600 + 3 * 60 + 4);
        text = &Label("TimerText");
        engine::Node& node = text->GetNode();
        node.SetActive(false);
        label = &node.AddComponent<UI_LocalizedTimerWithOffsetText>();
        label->_timer = &timer;
        label->_localizationSystem = &localization;
    }
    void Show(bool on) { text->GetNode().SetActive(on); }
};

TEST_F(TimerTextTest, TheLabelFollowsTheTimersTicksAndTheLanguageWhileEnabled) {
    Show(true);
    EXPECT_EQ(text->text(), "1d 2h 3m 4s");
    Seconds(1);
    EXPECT_EQ(text->text(), "1d 2h 3m 3s");
    language.SetValue("Spanish");
    world->Frames(1);
    EXPECT_EQ(text->text(), "1 días 2 h 3 min 3 s");
    language.SetValue("English");
    world->Frames(1);
    // Hidden, it keeps its text; shown again in the same language, it shows the time left now.
    Show(false);
    Seconds(2);
    EXPECT_EQ(text->text(), "1d 2h 3m 3s");
    Show(true);
    EXPECT_EQ(text->text(), "1d 2h 3m 1s");
    // The timer's own offset moves its clock.
    timer.SetTimeOffset(TimerOffset{0, 2, 0, 0});
    EXPECT_EQ(text->text(), "1d 3m 1s");
}

TEST_F(TimerTextTest, ARunOutOrNeverSetTimerReadsZero) {
    timer.SetStartAndEndTime(kNow, kNow + 2);
    Show(true);
    EXPECT_EQ(text->text(), "2s");
    Seconds(5);
    EXPECT_EQ(text->text(), "0s");
    timer.SetValue(TimerDataWithOffset{});
    label->Apply();
    EXPECT_EQ(text->text(), "0s") << "no negative time for an end of 0";
}

// A feature's label that shows zero while the feature is not running.
class PausedTimerText : public UI_LocalizedTimerWithOffsetText {
  public:
    bool running = false;
    TimeSpan GetRemainingTime() override {
        return running ? UI_LocalizedTimerWithOffsetText::GetRemainingTime() : TimeSpan(0);
    }
};

TEST_F(TimerTextTest, ASubclassDecidesTheTimeLeft) {
    engine::Text& other = Label("Paused");
    other.GetNode().SetActive(false);
    auto& paused = other.GetNode().AddComponent<PausedTimerText>();
    paused._timer = &timer;
    paused._localizationSystem = &localization;
    other.GetNode().SetActive(true);
    EXPECT_EQ(other.text(), "0s");
    paused.running = true;
    Seconds(1);
    EXPECT_EQ(other.text(), "1d 2h 3m 3s");
}

}  // namespace
}  // namespace kestro
