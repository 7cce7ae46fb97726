/*
 * Plays bursts of particles on the manual loop and checks when they land, where they fly and how a
 * burst ends early. The fixture's listener appends the number still to land at each arrival, so
 * the remaining list records both how many landed and in what order. Particles are child nodes of
 * the burst node, and the active ones are those in flight.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/scene/Particles.h"

namespace kestro::engine::testing {
namespace {

class ParticlesTest : public SceneTest {
  protected:
    Node& burstNode = canvas.AddChild("Burst");
    Particles& burst = burstNode.AddComponent<Particles>();
    // Declared before the subscription whose listener writes into it, so it is destroyed after it.
    std::vector<int> remaining;
    Subscription sub = burst.onArrival.Add([this](int left) { remaining.push_back(left); });

    void SetUp() override {
        burstNode.rect.Stretch();
        // Four particles, leaving 0.1 s apart, each flying for 0.5 s; the times in the tests below
        // follow from these.
        burst.settings = {4, 0.1, 0.5, 100, 40, 7};
        // Gives the stretched node its rectangle before the first Play.
        loop.Frames(1);
    }
    std::vector<Vec2> Positions() const {
        std::vector<Vec2> out;
        for (auto& n : burstNode.Children())
            if (n->ActiveSelf()) out.push_back(n->rect.anchoredPosition);
        return out;
    }
};

TEST_F(ParticlesTest, EachParticleLandsExactlyOneFlightAfterItLeft) {
    burst.Play({100, 100}, {900, 1700});
    EXPECT_TRUE(burst.IsPlaying());
    // The first leaves at once and lands at 0.5 s; the last leaves at 0.3 s and lands at 0.8 s.
    loop.Advance(0.5 - loop.FixedDelta() * 1.5);
    EXPECT_TRUE(remaining.empty());
    EXPECT_EQ(burst.LiveCount(), 4);
    // Time stood one and a half steps short of the first landing; two more steps carry it half a
    // step past. The margin keeps rounding from deciding the result.
    loop.Advance(loop.FixedDelta() * 2);
    EXPECT_EQ(remaining, std::vector<int>{3});
    EXPECT_EQ(burst.LiveCount(), 3);
    loop.Advance(0.3);
    EXPECT_EQ(remaining, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_EQ(burst.LiveCount(), 0);
    EXPECT_TRUE(Positions().empty());
    loop.Advance(1);
    EXPECT_EQ(remaining.size(), 4u);
}

TEST_F(ParticlesTest, TheSameSeedFliesTheSameCurves) {
    burst.Play({100, 100}, {900, 1700});
    // After the last launch at 0.3 s and before the first landing at 0.5 s, so all four are in the
    // air.
    loop.Advance(0.35);
    const std::vector<Vec2> first = Positions();
    ASSERT_EQ(first.size(), 4u);
    // Called while the first burst is still flying: it must replace that burst and start the
    // random sequence again from the seed.
    burst.Play({100, 100}, {900, 1700});
    loop.Advance(0.35);
    EXPECT_EQ(Positions(), first);
    burst.settings.seed = 8;
    burst.Play({100, 100}, {900, 1700});
    loop.Advance(0.35);
    EXPECT_NE(Positions(), first);
}

TEST_F(ParticlesTest, StoppingClearsTheBurstAndNothingLandsAfterwards) {
    struct Case {
        const char* what;
        std::function<void()> end;
    };
    for (const Case& c :
         {Case{"stop", [&] { burst.Stop(); }}, Case{"node deactivated", [&] { burstNode.SetActive(false); }},
          Case{"a new burst", [&] {
                   // The second Play drops the burst in flight, and Stop then ends the new one; no
                   // arrival may come from either.
                   burst.Play({0, 0}, {10, 10});
                   burst.Stop();
               }}}) {
        SCOPED_TRACE(c.what);
        // The cases share one burst, and the deactivating case leaves its node off.
        burstNode.SetActive(true);
        remaining.clear();
        burst.Play({100, 100}, {900, 1700});
        // Some particles are flying and the last has yet to leave, so the end must cancel launches
        // as well as flights.
        loop.Advance(0.2);
        c.end();
        EXPECT_FALSE(burst.IsPlaying());
        EXPECT_EQ(burst.LiveCount(), 0);
        EXPECT_TRUE(Positions().empty());
        loop.Advance(1);
        EXPECT_TRUE(remaining.empty());
    }
}

TEST_F(ParticlesTest, AListenerMayStopTheBurstAtAnArrival) {
    burst.settings.emitInterval = 0;  // all four land in one frame
    Subscription stopper = burst.onArrival.Add([this](int) { burst.Stop(); });
    burst.Play({0, 0}, {500, 500});
    loop.Advance(1);
    // The other three were due in the same frame, yet stopping inside the callback keeps them from
    // being reported.
    EXPECT_EQ(remaining, std::vector<int>{3});
    EXPECT_FALSE(burst.IsPlaying());
}

TEST_F(ParticlesTest, ABurstWhoseNodeIsDestroyedMidFlightEndsQuietly) {
    burst.Play({100, 100}, {900, 1700});
    loop.Advance(0.2);
    scene.Destroy(burstNode);
    // Frees the node and its component, so from here on only the recorded list may be read.
    loop.Advance(1);
    EXPECT_TRUE(remaining.empty());
}

TEST_F(ParticlesTest, ParticlesStartAtTheSourceAndAreNotHitTargets) {
    burst.Play({300, 400}, {900, 1700});
    loop.Frames(1);
    auto& kids = burstNode.Children();
    ASSERT_FALSE(kids.empty());
    loop.Frames(1);
    EXPECT_FALSE(kids[0]->GetComponent<Image>()->raycastTarget);
    const Vec2 p = kids[0]->rect.WorldCenter();
    // The particle has already flown for a frame or so, hence a tolerance instead of an exact
    // position.
    EXPECT_NEAR(p.x, 300, 40);
    EXPECT_NEAR(p.y, 400, 40);
}

}  // namespace
}  // namespace kestro::engine::testing
