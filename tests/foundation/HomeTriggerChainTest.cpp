// The home screen's trigger chain: the input block after each opening, the order the triggers are asked
// in, where a no or a failure stops it, and what the screen records.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/ProcessesVariable.h"
#include "foundation/TransitionBase.h"
#include "foundation/UITestWorld.h"
#include "foundation/UI_HomeScreen.h"
#include "foundation/Variables.h"

namespace kestro::testing {
namespace {

// Answers as told, and says when it was asked.
struct ScriptedTrigger : IAwaitableTrigger {
    std::string id;
    enum class Answer { Yes, No, Throw } answer = Answer::Yes;
    std::vector<std::string>* asked = nullptr;
    // Needed as soon as frames is set, since the frame number is read through it without a check.
    // Both may stay null when a test does not care about frames.
    const engine::FrameLoop* loop = nullptr;
    std::vector<int64_t>* frames = nullptr;
    engine::Task<bool> CheckTrigger() override {
        // The name is noted before the answer is given, so a trigger that throws still counts as
        // asked.
        asked->push_back(id);
        if (frames) frames->push_back(loop->FrameCount());
        if (answer == Answer::Throw) throw std::runtime_error(id + " broke");
        co_return answer == Answer::Yes;
    }
};

// A home screen with a 0.4 s fade, a variable that counts the holds on input, and a date variable
// for the last visit. The clock stands at a fixed second, so the recorded date can be compared
// exactly.
class HomeTriggerChainTest : public UITest {
  protected:
    using Answer = ScriptedTrigger::Answer;
    HomeTriggerChainTest() {
        canvas = &scene.CreateCanvas("MainCanvas");
        fade = &registry.Create<FadeTransition>("Fade");
        fade->duration = 0.4f;
        fade->areComponentsRequired = true;
        fade->requiredComponents = {ComponentType::Of<engine::CanvasGroup>()};
        processes = &registry.Create<ProcessesVariable>("Processes");
        lastPlayed = &registry.Create<DateTimeVariable>("LastPlayed");
        screen = &AddScreen<UI_HomeScreen>(*canvas, "HomeScreen", *ui, {home}, fade);
        screen->_globalInputBlocked = processes;
        screen->_lastPlayedDate = lastPlayed;
        // The screen wakes only after its input block and date variables are assigned.
        screen->GetNode().SetActive(true);
        world->Frames(1);
        clock.SetSeconds(1'800'000'000);
    }
    // Fills the vector to its full size before taking addresses, because the screen keeps pointers
    // into it and a later growth would leave them dangling. Entries are appended to the screen's
    // list, so a test that calls this again has to clear that list first.
    void Chain(std::vector<Answer> answers) {
        triggers.resize(answers.size());
        for (size_t i = 0; i < answers.size(); ++i) {
            triggers[i].id = "t" + std::to_string(i + 1);
            triggers[i].answer = answers[i];
            triggers[i].asked = &asked;
            screen->_awaitableTriggers.triggers.push_back({triggers[i].id, false, nullptr, &triggers[i]});
        }
    }
    // Number of holds the screen's own wait process has on input: 1 while blocked, 0 once
    // released.
    int Held() const { return processes->HeldAmount(UI_HomeScreen::kWaitProcess); }

    engine::Node* canvas = nullptr;
    FadeTransition* fade = nullptr;
    ProcessesVariable* processes = nullptr;
    DateTimeVariable* lastPlayed = nullptr;
    UI_HomeScreen* screen = nullptr;
    std::vector<ScriptedTrigger> triggers;
    std::vector<std::string> asked;
};

TEST_F(HomeTriggerChainTest, InputIsBlockedForTheTransitionPlusATenthThenTheChainStarts) {
    Chain({Answer::Yes});
    home->Activate();
    EXPECT_EQ(Held(), 1);
    world->Advance(0.48);
    EXPECT_EQ(Held(), 1) << "just before 0.5 s";
    EXPECT_TRUE(asked.empty());
    world->Advance(0.03);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(asked, std::vector<std::string>{"t1"});
}

// The chain starts from a delayed call; each next trigger still waits for a frame of its own.
TEST_F(HomeTriggerChainTest, EachTriggerIsAskedOneFrameAfterThePrevious) {
    Chain({Answer::Yes, Answer::Yes, Answer::Yes});
    std::vector<int64_t> frames;
    // The triggers are changed in place, which keeps the addresses given to the screen valid.
    for (auto& t : triggers) {
        t.loop = &loop;
        t.frames = &frames;
    }
    home->Activate();
    world->Advance(1.0);
    ASSERT_EQ(frames.size(), 3u);
    // The difference is exactly one frame: zero would mean two triggers asked in one frame, more
    // would mean a lost frame.
    EXPECT_EQ(frames[1], frames[0] + 1);
    EXPECT_EQ(frames[2], frames[1] + 1);
}

// Only a chain answered with yes to its end, or an empty one, leaves the screen free. After a no
// or a failure the third trigger is not asked and the screen stays busy, yet the date is written
// and the input released in each case.
TEST_F(HomeTriggerChainTest, WhereTheChainStopsAndWhatTheScreenRecords) {
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        std::vector<std::string> asked;
        bool busyAfter;
        bool faultLogged;
    };
    for (const Case& c : {Case{"all yes", {Answer::Yes, Answer::Yes, Answer::Yes}, {"t1", "t2", "t3"}, false, false},
                          Case{"a no second", {Answer::Yes, Answer::No, Answer::Yes}, {"t1", "t2"}, true, false},
                          Case{"a failure second", {Answer::Yes, Answer::Throw, Answer::Yes}, {"t1", "t2"}, true, true},
                          Case{"empty", {}, {}, false, false}}) {
        SCOPED_TRACE(c.name);
        // The old entries point into the vector that Chain is about to resize, and Chain appends,
        // so they go first.
        screen->_awaitableTriggers.triggers.clear();
        asked.clear();
        world->logs.clear();
        // Back to the empty date, so that each case has to write its own and cannot pass on the
        // one before.
        lastPlayed->SetValue(DateTime{});
        Chain(c.answers);
        home->Activate();
        EXPECT_TRUE(screen->IsBusy());
        world->Advance(1.0);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(screen->IsBusy(), c.busyAfter);
        EXPECT_EQ(lastPlayed->Value(), DateTime::FromUnix(1'800'000'000)) << "dated however the chain ended";
        // Compared with the expected flag, so the cases without a failure must also not log one.
        EXPECT_EQ(world->Logged("t2 broke", "UI", LogSeverity::Error), c.faultLogged);
        EXPECT_EQ(Held(), 0);
        // Opening the other page closes this screen, and the half second lets the change finish
        // before the next case opens it again.
        shop->Activate();
        EXPECT_TRUE(screen->IsBusy()) << "busy again once closed";
        world->Advance(0.5);
    }
}

// The same stopping rules through the general behaviour, which takes its triggers from a
// collection asset. The failing trigger comes first, so the second must not be asked, and the date
// variable must keep its empty value.
TEST_F(HomeTriggerChainTest, TheSameChainOnAnyScreenKeepsNoDate) {
    auto& collection = registry.Create<AwaitableTriggersCollection>("Chain");
    auto& any = AddScreen<UIBehaviour_AwaitableTriggers>(*canvas, "Shop", *ui, {shop}, fade);
    any._globalInputBlocked = processes;
    any._awaitableTriggersCollection = &collection;
    any.GetNode().SetActive(true);
    // Sized before the loop below hands out addresses of the elements.
    triggers.resize(2);
    triggers[0].id = "a";
    triggers[0].answer = Answer::Throw;
    triggers[1].id = "b";
    for (auto& t : triggers) t.asked = &asked;
    for (auto& t : triggers) collection._awaitableTriggers.triggers.push_back({t.id, false, nullptr, &t});
    world->Frames(1);
    shop->Activate();
    EXPECT_EQ(processes->HeldAmount(UIBehaviour_AwaitableTriggers::kWaitProcess), 1);
    world->Advance(1.0);
    EXPECT_EQ(processes->HeldAmount(UIBehaviour_AwaitableTriggers::kWaitProcess), 0);
    EXPECT_EQ(asked, std::vector<std::string>{"a"});
    EXPECT_TRUE(any.IsBusy());
    EXPECT_TRUE(world->Logged("a broke", "UI", LogSeverity::Error));
    EXPECT_EQ(lastPlayed->Value(), DateTime{});
}

}  // namespace
}  // namespace kestro::testing
