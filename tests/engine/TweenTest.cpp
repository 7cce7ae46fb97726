#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/Tween.h"

namespace kestro::engine {
namespace {

class TweenTest : public ::testing::Test {
  protected:
    TweenManager tm;  // driven by hand: Step(seconds)
    void Step(float s, int parts = 1) {
        for (int i = 0; i < parts; ++i) tm.Update(s / float(parts), s / float(parts));
    }
    TweenPtr Float(float& v, float to, float d) {
        auto t = tm.To([&v] { return v; }, [&v](float x) { v = x; }, to, d);
        t->SetEase(Ease::Linear);
        return t;
    }
};

TEST(Ease, EndpointsAndShapes) {
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(EvaluateEase(Ease(e), 0), 0, 1e-5);
        EXPECT_NEAR(EvaluateEase(Ease(e), 1), 1, 1e-5);
    }
    EXPECT_NEAR(EvaluateEase(Ease::InQuad, 0.5f), 0.25f, 1e-6);
    EXPECT_NEAR(EvaluateEase(Ease::OutCubic, 0.5f), 0.875f, 1e-6);
    EXPECT_NEAR(EvaluateEase(Ease::InOutSine, 0.5f), 0.5f, 1e-6);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.0f) << "back-out overshoots";
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f) << "back-in dips below the start";
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.1f), 1.0f);
    EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5);
}

TEST(Curve, HermiteThroughKeysAndClampedOutside) {
    AnimationCurve c({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.5f);  // flat tangents: smoothstep midpoint
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(2), 0);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear().Evaluate(0.3f), 0.3f);
}

TEST_F(TweenTest, StartValueTakenAfterDelayAndCallbacksOnce) {
    float v = 0;
    int starts = 0, completes = 0, kills = 0;
    auto t = Float(v, 10, 1);
    t->SetDelay(0.5f).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Step(0.25f);
    v = 4;  // changed during the delay: the tween starts from here
    Step(0.25f);
    EXPECT_EQ(starts, 1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 7);
    Step(5);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        float at;  // seconds into a 1 s tween with 3 loops
        float expect;
    };
    std::vector<Case> cases = {{LoopType::Restart, 1.25f, 2.5f},      {LoopType::Yoyo, 1.25f, 7.5f},
                               {LoopType::Incremental, 1.25f, 12.5f}, {LoopType::Yoyo, 3.0f, 10.0f},
                               {LoopType::Incremental, 3.0f, 30.0f},  {LoopType::Restart, 9.0f, 10.0f}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.type)) + " at " + std::to_string(c.at));
        float v = 0;
        int steps = 0;
        auto t = Float(v, 10, 1);
        t->SetLoops(3, c.type).OnStepComplete([&] { ++steps; });
        Step(c.at);
        EXPECT_NEAR(v, c.expect, 1e-4);
        EXPECT_EQ(steps, std::min(3, int(c.at)));
        tm.KillAll();  // the next case's locals must not be written by this one
    }
}

TEST_F(TweenTest, SequenceAppendJoinInsertAndCallbacks) {
    float a = 0, b = 0, c = 0;
    std::vector<std::string> order;
    auto s = tm.CreateSequence();
    s->Append(Float(a, 1, 1))     // 0..1
        .Join(Float(b, 1, 0.5f))  // 0..0.5
        .AppendCallback([&] { order.push_back("cb@1"); })
        .AppendInterval(0.5f)    // 1..1.5
        .Append(Float(c, 1, 1))  // 1.5..2.5
        .Insert(0.25f,
                tm.FromTo(5, 6, 0.25f, [&](float x) { order.push_back("ins" + std::to_string(int(x))); }));
    s->OnComplete([&] { order.push_back("done"); });
    EXPECT_FLOAT_EQ(s->Duration(), 2.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1);
    Step(1.5f);  // to 2.0
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(c, 0.5f);
    Step(1);
    EXPECT_FLOAT_EQ(c, 1);
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[order.size() - 2], "cb@1");
    EXPECT_EQ(order.back(), "done");
}

TEST_F(TweenTest, BigStepPastEntriesStillCompletesThem) {
    float a = 0, b = 0;
    int aDone = 0, cbs = 0, seqDone = 0;
    auto first = Float(a, 1, 0.2f);
    first->OnComplete([&] { ++aDone; });
    auto s = tm.CreateSequence();
    s->Append(first).AppendCallback([&] { ++cbs; }).Append(Float(b, 2, 0.3f)).OnComplete([&] { ++seqDone; });
    Step(10);  // one frame far past the end
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 2);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(cbs, 1);
    EXPECT_EQ(seqDone, 1);
}

// Entries placed at float offsets (0.3 + 0.1 is not 0.4 in floats) hand over to each other: an entry
// passed by the sequence is finished for good and never writes its value over a later entry's or
// over a callback's.
TEST_F(TweenTest, AnEntryPassedByItsSequenceEndsAndStaysOut) {
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("entries at " + std::to_string(float(i) * 0.1f) + " s");
        float scale = 1, other = 0;
        int grownDone = 0;
        const float t = float(i) * 0.1f;
        auto grow = Float(scale, 1.2f, 0.1f);
        grow->OnComplete([&] { ++grownDone; });
        auto s = tm.CreateSequence();
        s->Insert(t, grow);
        s->Insert(t + 0.1f, Float(scale, 0.4f, 0.4f));
        s->InsertCallback(t + 0.1f + 0.4f, [&] { scale = 0; });
        s->Insert(0, Float(other, 1, t + 0.8f));  // the sequence goes on after the callback
        s->SetEase(Ease::InQuart);
        for (int frame = 0; frame < 120 && s->IsActive(); ++frame) Step(1 / 60.f);
        EXPECT_FALSE(s->IsActive());
        EXPECT_EQ(grownDone, 1);
        EXPECT_FLOAT_EQ(scale, 0);
        tm.KillAll();
    }
}

TEST_F(TweenTest, YoyoSequenceGoesBackThroughItsEntries) {
    float a = 0, b = 0;
    auto s = tm.CreateSequence();
    s->Append(Float(a, 1, 1)).Append(Float(b, 1, 1));
    s->SetLoops(2, LoopType::Yoyo);
    Step(2.5f);  // back half-way through the second entry
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Step(1);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Step(5);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FALSE(s->IsActive());
}

TEST_F(TweenTest, RestartLoopOfSequenceRewindsEntriesAndRepeatsCallbacks) {
    float a = 0;
    int cbs = 0;
    auto s = tm.CreateSequence();
    s->Append(Float(a, 1, 1)).AppendCallback([&] { ++cbs; });
    s->SetLoops(3, LoopType::Restart);
    Step(1.5f, 3);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(cbs, 1);
    Step(2, 4);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_EQ(cbs, 3);
}

TEST_F(TweenTest, KillByIdWithAndWithoutCompleting) {
    float a = 0, b = 0;
    int aDone = 0, bDone = 0;
    Float(a, 1, 1)->SetId("x").OnComplete([&] { ++aDone; });
    Float(b, 1, 1)->SetId("y").OnComplete([&] { ++bDone; });
    Step(0.5f);
    EXPECT_EQ(tm.Kill("x", true), 1);
    EXPECT_EQ(tm.Kill("y", false), 1);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(bDone, 0);
    EXPECT_EQ(tm.ActiveCount(), 0u);
    EXPECT_EQ(tm.Kill("x"), 0);
}

TEST_F(TweenTest, NotAutoKilledTweenRestartsFromItsStart) {
    float a = 0;
    int done = 0;
    auto t = Float(a, 1, 1);
    t->SetAutoKill(false).OnComplete([&] { ++done; });
    Step(2);
    EXPECT_TRUE(t->IsActive());
    EXPECT_TRUE(t->IsComplete());
    t->Restart();
    EXPECT_FLOAT_EQ(a, 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Step(1);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    float a = 0, b = 0;
    TweenPtr other = Float(b, 1, 1);
    auto t = Float(a, 1, 0.1f);
    t->OnComplete([&] {
        other->Kill();
        Float(b, 5, 0.5f);
    });
    Step(0.2f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(b, 5);
}

TEST(TweenOnLoop, AdvancesInTheTweenPhaseWithGameTime) {
    FrameLoop loop;
    TweenManager tm(&loop);
    float v = 0;
    tm.To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)->SetEase(Ease::Linear);
    loop.timeScale = 0.5;
    loop.Advance(0.5);
    EXPECT_NEAR(v, 0.5f, 1e-4);
    loop.timeScale = 1;
    loop.Advance(1);
    EXPECT_FLOAT_EQ(v, 1);
}

}  // namespace
}  // namespace kestro::engine
