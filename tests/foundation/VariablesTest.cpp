#include "foundation/Variables.h"

#include "support/TestContext.h"

namespace kestro {
namespace {

using testing::GameTest;

class VariablesTest : public GameTest {};

TEST_F(VariablesTest, WriteNotifiesInNextDrainEvenForSameValue) {
    auto& v = registry.Create<IntVariable>("Counter");
    v._defaultValue = 5;
    registry.EnableAll();
    int calls = 0;
    auto sub = v.Subscribe([&] { ++calls; });
    v.SetValue(5);
    EXPECT_TRUE(v.isDirty());
    EXPECT_EQ(calls, 0);
    world->Frames(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace kestro
