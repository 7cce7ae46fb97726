#include <gtest/gtest.h>

#include "match/results/UI_WinAnimation.h"

namespace kestro {
namespace {

using engine::AnimationCurve;
using engine::Keyframe;

// The die's bounce is made from keys 1..3 of the crown's curve, retimed so the impact spans 0..1; a
// curve that leaves no time after its key 1, or too few keys, gives no impact instead of a division by 0.
TEST(CrownCurve, TheBounceIsKeysOneToThreeRetimedOrNothing) {
    struct Case {
        const char* name;
        std::vector<Keyframe> keys;
        bool bounce;
        float middleTime;  // of the retimed key 1
    };
    const std::vector<Case> cases = {
        {"four keys", {{0, 0, 0, 0}, {0.6f, 1, 2, 3}, {0.8f, 1.08f, 4, 5}, {1, 1, 6, 7}}, true, 0.5f},
        {"impact early", {{0, 0, 0, 0}, {0.2f, 1, 0, 0}, {0.4f, 1.2f, 0, 0}, {1, 1, 0, 0}}, true, 0.25f},
        {"five keys use 1..3", {{0, 0}, {0.5f, 1}, {0.75f, 1.1f}, {0.9f, 1}, {1, 1}}, true, 0.5f},
        {"three keys", {{0, 0, 0, 0}, {0.6f, 1, 0, 0}, {1, 1, 0, 0}}, false, 0},
        {"no keys", {}, false, 0},
        {"key 1 at time 1", {{0, 0}, {1, 1}, {1, 1.1f}, {1, 1}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<AnimationCurve> bounce = UI_CrownAnimation::BounceCurve(AnimationCurve(c.keys));
        ASSERT_EQ(bounce.has_value(), c.bounce);
        if (!c.bounce) continue;
        const auto& k = bounce->Keys();
        ASSERT_EQ(k.size(), 3u);
        EXPECT_FLOAT_EQ(k[0].time, 0);
        EXPECT_FLOAT_EQ(k[0].value, 0);
        EXPECT_FLOAT_EQ(k[1].time, c.middleTime);
        EXPECT_FLOAT_EQ(k[1].value, 1);
        EXPECT_FLOAT_EQ(k[2].time, 1);
        EXPECT_FLOAT_EQ(k[2].value, 0);
        // The tangents stay those of the keys they were copied from.
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(k[size_t(i)].inTangent, c.keys[size_t(i) + 1].inTangent);
            EXPECT_FLOAT_EQ(k[size_t(i)].outTangent, c.keys[size_t(i) + 1].outTangent);
        }
    }
}

}  // namespace
}  // namespace kestro
