/*
 * Checks the small helpers for bits, rounding, ranges, strings, vectors, trees and random choice.
 * The pure helpers are tested against fixed tables without a fixture. The random ones use the
 * generator and log of the test context, and are judged by counts over many draws, with limits
 * loose enough for chance.
 */
#include <cmath>
#include <map>

#include "foundation/Utilities.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

using testing::GameTest;

class UtilitiesTest : public GameTest {};

TEST(UtilitiesPureTest, CountBits) {
    struct Case {
        int n, bits;
    };
    // 0b10110 has bits 1, 2 and 4 set, which makes 3. Negative numbers are counted by their two's
    // complement pattern, so -1 has all 32 bits set.
    for (Case c : {Case{0, 0}, Case{0b10110, 3}, Case{0b11111, 5}, Case{1, 1}, Case{-1, 32}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(BinaryUtility::CountBits(c.n), c.bits);
    }
}

TEST(UtilitiesPureTest, ToIntRoundsHalvesToEven) {
    struct Case {
        double v;
        int expected;
    };
    // A half goes to the even neighbour: 2.5 to 2, 3.5 to 4, -2.5 to -2. The range is judged after
    // rounding, so -2147483648.5 still fits, because its even neighbour is INT32_MIN.
    for (Case c :
         {Case{2.5, 2}, Case{3.5, 4}, Case{-1.5, -2}, Case{-2.5, -2}, Case{2.6, 3}, Case{2.4, 2},
          Case{-0.5, 0}, Case{0.5, 0}, Case{2147483647.4, 2147483647}, Case{-2147483648.5, INT32_MIN}}) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(DoubleExtensions::ToInt(c.v), c.expected);
    }
    // 2147483647.5 rounds to the even 2147483648, one past the largest int, and -2147483648.6
    // rounds to one below the smallest. NaN and infinity throw the same exception.
    for (double bad : {2147483647.5, -2147483648.6, 1e300, std::nan(""), double(INFINITY)}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(DoubleExtensions::ToInt(bad), std::overflow_error);
    }
}

TEST(UtilitiesPureTest, IsBetweenAndContainsAndEmptyOrNull) {
    // The last argument excludes the upper bound only: 5 in 1 to 5 passes with false and fails
    // with true, while the lower bound 1 passes even with true.
    EXPECT_TRUE(GenericExtensions::IsBetween(5, 1, 5, false));
    EXPECT_FALSE(GenericExtensions::IsBetween(5, 1, 5, true));
    EXPECT_TRUE(GenericExtensions::IsBetween(1, 1, 5, true));
    EXPECT_FALSE(GenericExtensions::IsBetween(0, 1, 5, false));
    EXPECT_TRUE(GenericExtensions::IsBetween(0.5f, 0.0f, 1.0f));

    std::vector<int> faces{1, 3, 5};
    EXPECT_TRUE(ArrayExtensions::Contains(faces, 3));
    EXPECT_FALSE(ArrayExtensions::Contains(faces, 2));
    EXPECT_FALSE(ArrayExtensions::Contains(std::vector<int>{}, 0));

    std::string empty, text = "a";
    EXPECT_TRUE(StringExtensions::EmptyOrNull(nullptr));
    EXPECT_TRUE(StringExtensions::EmptyOrNull(&empty));
    EXPECT_FALSE(StringExtensions::EmptyOrNull(&text));
    EXPECT_FALSE(StringExtensions::EmptyOrNull("x"));
}

TEST(UtilitiesPureTest, VectorsColoursBoolMapAndChildren) {
    // These types exist only inside this test, so the helpers must be templates that rely on
    // nothing but the member names.
    struct V3 {
        float x, y, z;
    };
    struct Color {
        float r, g, b, a;
    };
    V3 v{1, 2, 3};
    V3 w = Vector3Extensions::AddZ(Vector3Extensions::SetX(v, 9), 1);
    EXPECT_EQ(w.x, 9);
    EXPECT_EQ(w.y, 2);
    EXPECT_EQ(w.z, 4);
    EXPECT_EQ(ColorExtensions::WithAlpha(Color{1, 1, 1, 1}, 0.25f).a, 0.25f);

    // The first value belongs to true, the second to false.
    BoolMap<std::string> pictures{"on", "off"};
    EXPECT_EQ(pictures[true], "on");
    EXPECT_EQ(pictures[false], "off");

    // root -> a (a1, a2 -> a21), b
    std::map<std::string, std::vector<std::string>> tree{
        {"root", {"a", "b"}}, {"a", {"a1", "a2"}}, {"a2", {"a21"}}};
    // A name without an entry is a leaf and yields an empty list, which ends the descent there.
    auto children = [&](const std::string& n) {
        auto it = tree.find(n);
        return it == tree.end() ? std::vector<std::string>{} : it->second;
    };
    // The walk is depth first, with each parent before its children, so all of a's subtree comes
    // before b. The root itself is not in the result, and the entries passed as the third argument
    // come first.
    EXPECT_EQ(TransformExtensions::GetAllChildren(std::string("root"), children, {"x"}),
              (std::vector<std::string>{"x", "a", "a1", "a2", "a21", "b"}));
}

TEST_F(UtilitiesTest, RandomExceptNeverYieldsTheExcludedFaceAndFavoursItsNeighbour) {
    std::map<int, int> counts;
    // The upper bound 7 is exclusive, so the draws are 1 to 6, and excluding 6 leaves five faces.
    for (int i = 0; i < 6000; ++i) counts[RandomUtility::RandomExcept(ctx.random, 1, 7, 6)]++;
    EXPECT_EQ(counts.count(6), 0u);
    EXPECT_EQ(counts.size(), 5u);
    // About 1000 of the 6000 draws fall on each face, so 5 should reach about 2000 against 1000
    // for face 1. The factor of 3/2 leaves room for chance.
    EXPECT_GT(counts[5], counts[1] * 3 / 2);  // 6 drawn moves down to 5: twice as often

    counts.clear();
    for (int i = 0; i < 6000; ++i) counts[RandomUtility::RandomExcept(ctx.random, 1, 7, 3)]++;
    EXPECT_EQ(counts.count(3), 0u);
    // Any excluded face other than the top one moves up, so here 4 collects the draws of 3.
    EXPECT_GT(counts[4], counts[1] * 3 / 2);

    // A draw equal to the excluded face: find a seed whose first draw is 3 and check it moves to 4.
    for (uint64_t seed = 1; seed < 1000; ++seed) {
        // Both generators start from the same seed. The first shows what the first draw will be,
        // and the second is still unused, so RandomExcept gets that same draw.
        engine::Random a(seed), b(seed);
        if (a.Range(1, 7) != 3) continue;
        EXPECT_EQ(RandomUtility::RandomExcept(b, 1, 7, 3), 4);
        break;
    }
}

TEST_F(UtilitiesTest, RandomElementAndTheEmptyListLog) {
    std::vector<int> one{42};
    EXPECT_EQ(ListExtensions::Random(one, ctx.random, ctx.logging.Core()), 42);
    std::vector<int> many{1, 2, 3};
    std::map<int, int> seen;
    // With 300 draws from three elements, missing one of them by chance is practically impossible.
    for (int i = 0; i < 300; ++i) seen[ListExtensions::Random(many, ctx.random, ctx.logging.Core())]++;
    EXPECT_EQ(seen.size(), 3u);

    // An empty list yields the default value of the element type instead of failing. The log
    // prints that value between the brackets: 0 for int, nothing for a string.
    EXPECT_EQ(ListExtensions::Random(std::vector<int>{}, ctx.random, ctx.logging.Core()), 0);
    EXPECT_TRUE(world->Logged("Array length is 0. Returning default(0)", "Core", LogSeverity::Debug));
    EXPECT_EQ(ListExtensions::Random(std::vector<std::string>{}, ctx.random, ctx.logging.Core()), "");
    EXPECT_TRUE(world->Logged("Array length is 0. Returning default()", "Core", LogSeverity::Debug));
}

TEST_F(UtilitiesTest, ShuffleIsAPermutationOrderedByOneKeyPerElement) {
    std::vector<int> dice{0, 1, 2, 3, 4};
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 500; ++i) {
        auto shuffled = EnumerableExtensions::Shuffle(dice, ctx.random);
        auto sorted = shuffled;
        std::sort(sorted.begin(), sorted.end());
        // dice is in ascending order, so an equal sorted copy proves that no element was lost or
        // doubled.
        ASSERT_EQ(sorted, dice);
        orders[shuffled]++;
    }
    // A shuffle that reached only a few orders would fail here, while 500 even draws cover nearly
    // all 120.
    EXPECT_GT(orders.size(), 60u);  // 120 orders possible
}

}  // namespace
}  // namespace kestro
