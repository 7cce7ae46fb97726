/*
 * Tests the element pools, the state swapper and the shared object reference on small fake nodes.
 * A pool is configured by chained setters, filled by Initialize, and then lends elements through
 * Get and takes them back through Release, newest first. The component pool adds hiding and
 * parenting, which it performs through ComponentPoolTraits; the specialization here records both
 * on plain fields. The reference tests check the order of notification and assignment, and who may
 * clear the reference.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/ObjectReference.h"
#include "foundation/Pools.h"
#include "foundation/UI_GenericStateSwapper.h"
#include "support/TestContext.h"

namespace kestro {

// A stand-in scene node: enough to watch activation and parenting.
struct PoolTestNode {
    // Starts active, so a copy of the template is visible unless the pool hides it; the test with
    // the flags off depends on this.
    bool active = true;
    PoolTestNode* parent = nullptr;
    // Stays 0 on the template and becomes 1 on copies made by Instantiate, which tells the two
    // apart.
    int copiedFrom = 0;
    int resets = 0;
    void SetActive(bool a) { active = a; }
};

// The pool handles its elements through these functions. The specialization must come before the
// first use of GenericComponentPool with this node type, or the primary template would be chosen.
template <>
struct ComponentPoolTraits<PoolTestNode*> {
    using Parent = PoolTestNode*;
    // Owns the created nodes, since the pool holds bare pointers. It is set only between the
    // fixture's SetUp and TearDown, and Instantiate dereferences it without a check.
    static inline std::vector<std::unique_ptr<PoolTestNode>>* made = nullptr;
    static PoolTestNode* Instantiate(PoolTestNode* const& templ, Parent parent) {
        auto node = std::make_unique<PoolTestNode>(*templ);
        node->parent = parent;
        node->copiedFrom = 1;
        made->push_back(std::move(node));
        // Growth of the vector moves the unique_ptrs but not the nodes, so pointers handed out
        // earlier stay valid.
        return made->back().get();
    }
    static void SetActive(PoolTestNode*& element, bool active) { element->SetActive(active); }
    static void SetParent(PoolTestNode*& element, Parent parent) { element->parent = parent; }
};

namespace {

struct CountingPool : GenericPool<int> {
    int resets = 0;
    void ResetElement(int&) override { ++resets; }
};

TEST(GenericPoolTest, InitializeThenGrowByTheExtendAmountWhenEmpty) {
    int made = 0;
    CountingPool pool;
    // The function returns 1, 2, 3, 4 in turn, so each value tells when its element was made.
    pool.SetAmount(4).SetExtendAmount(2).SetInstantiateElementFunc([&] { return ++made; }).Initialize();
    EXPECT_EQ(pool.IdleCount(), 4u);
    std::vector<int> taken;
    for (int i = 0; i < 4; ++i) taken.push_back(pool.Get());
    EXPECT_EQ(taken, (std::vector<int>{4, 3, 2, 1}));  // last made is on top
    // The pool is empty, so it makes two more (5 and 6), hands out one and keeps the other. Which
    // of them comes first is left open.
    int fifth = pool.Get();
    EXPECT_EQ(made, 6);
    EXPECT_TRUE(fifth == 5 || fifth == 6);
    EXPECT_EQ(pool.IdleCount(), 1u);

    // The 2 lands on top of the leftover element, so the next Get returns it and not the 5 or 6.
    pool.Release(2);
    EXPECT_EQ(pool.Get(), 2);  // released last, taken first
}

TEST(GenericPoolTest, NewElementsAreInitializedAndResetBeforeTheyAreHandedOut) {
    for (bool resetTwice : {false, true}) {
        SCOPED_TRACE(resetTwice);
        CountingPool pool;
        int initialized = 0;
        pool.SetAmount(3)
            .SetInstantiateElementFunc([] { return 0; })
            .SetInitializeElementAction([&](int&) { ++initialized; })
            .SetResetElementsWhenInstantiated(resetTwice)
            .Initialize();
        EXPECT_EQ(initialized, 3);
        // Each new element is reset once, or twice with the flag on: 3 elements give 3 or 6
        // resets, while the initialize action runs once per element either way.
        EXPECT_EQ(pool.resets, resetTwice ? 6 : 3);
    }
}

TEST(GenericPoolTest, SetUpMistakesThrowAndLeaveThePoolUnchanged) {
    GenericPool<int> pool;
    // Passes only if the call throws an ArgumentError naming the given parameter. The message is
    // searched for as a part of the text, so "null" is enough for the last two cases.
    auto expectArgument = [](auto&& call, const char* param, const char* message) {
        try {
            call();
            ADD_FAILURE() << "no error for " << param;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), param);
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    };
    expectArgument([&] { pool.SetAmount(0); }, "amount", "Amount must be greater than zero.");
    expectArgument([&] { pool.SetExtendAmount(-1); }, "extendAmount",
                   "Extend amount must be greater than zero.");
    expectArgument([&] { pool.SetInstantiateElementFunc(nullptr); }, "instantiateElementFunc", "null");
    expectArgument([&] { pool.SetInitializeElementAction(nullptr); }, "initializeElementAction", "null");
    // Both values are still the default 1: the setters check before they store, so the refused 0
    // and -1 left no trace.
    EXPECT_EQ(pool.Amount(), 1);
    EXPECT_EQ(pool.ExtendAmount(), 1);
    try {
        pool.Initialize();
        ADD_FAILURE();
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Instantiate element function is not set.");
    }
    EXPECT_THROW(pool.Get(), InvalidOperationError);
}

TEST(GenericPoolTest, MoveOnlyElements) {
    // A unique_ptr cannot be copied, so this test compiles only if elements are moved on their way
    // in and out of the pool.
    GenericPool<std::unique_ptr<int>> pool;
    pool.SetAmount(2).SetInstantiateElementFunc([] { return std::make_unique<int>(7); }).Initialize();
    auto a = pool.Get();
    ASSERT_TRUE(a);
    EXPECT_EQ(*a, 7);
    pool.Release(std::move(a));
    EXPECT_EQ(pool.IdleCount(), 2u);
}

class ComponentPoolTest : public ::testing::Test {
  protected:
    // Declared before the pool and therefore destroyed after it, so the nodes outlive the pool
    // that points to them.
    std::vector<std::unique_ptr<PoolTestNode>> made;
    PoolTestNode templ, parent, elsewhere;
    GenericComponentPool<PoolTestNode*> pool;
    void SetUp() override { ComponentPoolTraits<PoolTestNode*>::made = &made; }
    void TearDown() override { ComponentPoolTraits<PoolTestNode*>::made = nullptr; }
};

TEST_F(ComponentPoolTest, IdleElementsAreHiddenUnderTheParentAndTakenOnesShown) {
    pool.SetTemplate(&templ)
        .SetParent(&parent)
        .SetDisableObject(true)
        .SetResetParent(true)
        .SetAmount(2)
        .Initialize();
    ASSERT_EQ(made.size(), 2u);
    for (auto& n : made) {
        // Elements are hidden as soon as Initialize has made them, not only after a first Release.
        EXPECT_FALSE(n->active);
        EXPECT_EQ(n->parent, &parent);
        EXPECT_EQ(n->copiedFrom, 1);
    }
    PoolTestNode* e = pool.Get();
    EXPECT_TRUE(e->active);
    // Stands for a user who moves the node; Release must bring it back under the pool's parent.
    e->parent = &elsewhere;
    pool.Release(e);
    EXPECT_FALSE(e->active);
    EXPECT_EQ(e->parent, &parent);
}

TEST_F(ComponentPoolTest, FlagsOffLeaveActivationAndParentAlone) {
    // With no amount set the pool makes its default of one element, and both flags are off by
    // default.
    pool.SetTemplate(&templ).SetParent(&parent).Initialize();
    PoolTestNode* e = pool.Get();
    EXPECT_TRUE(e->active);
    e->parent = &elsewhere;
    pool.Release(e);
    EXPECT_TRUE(e->active);
    EXPECT_EQ(e->parent, &elsewhere);
}

TEST_F(ComponentPoolTest, MissingTemplateOrParent) {
    EXPECT_THROW(pool.SetTemplate(nullptr), ArgumentNullError);
    EXPECT_THROW(pool.SetParent(nullptr), ArgumentNullError);
    // The refused setters stored nothing, so there is no template to copy and creation fails with
    // a state error, not an argument error.
    EXPECT_THROW(pool.InstantiateElement(), InvalidOperationError);
}

struct Node {
    bool active = false;
    void SetActive(bool a) { active = a; }
};
enum class Pose { Idle, Wave, Jump };

TEST(StateSwapperTest, ShowsOnlyTheCurrentStateObjects) {
    Node idle, wave, hand, shared;
    UI_GenericStateSwapper<Pose, Node*> swapper;
    swapper._states = {{Pose::Idle, {&idle, &shared}}, {Pose::Wave, {&wave, &hand, &shared}}};
    swapper.SetState(Pose::Wave);
    EXPECT_EQ(swapper.CurrentState(), Pose::Wave);
    EXPECT_FALSE(idle.active);
    // The shared node belongs to both Idle and Wave. It must end up visible, so hiding the other
    // state's objects may not undo showing the current one's.
    EXPECT_TRUE(wave.active && hand.active && shared.active);

    swapper.SetState(Pose::Jump);  // no entry: everything hidden
    EXPECT_FALSE(idle.active || wave.active || hand.active || shared.active);
    // Two lookups for a state without an entry: the Find form returns null, the Get form throws.
    EXPECT_EQ(swapper.FindStateObjects(Pose::Jump), nullptr);
    EXPECT_THROW(swapper.GetStateObjects(Pose::Jump), std::out_of_range);
    EXPECT_EQ(swapper.GetStateObjects(Pose::Idle).size(), 2u);
}

class ObjectReferenceTest : public testing::GameTest {};

TEST_F(ObjectReferenceTest, ListenersSeePreviousAndNewBeforeTheAssetHoldsIt) {
    auto& ref = registry.Create<ObjectReference<Node*>>("NodeReference");
    Node a, b;
    std::vector<std::tuple<Node*, Node*, Node*>> seen;  // previous, new, held during the call
    auto sub = ref.SubscribeOnReferenceChanged([&](Node* const& previous, Node* const& next) {
        seen.emplace_back(previous, next, ref.objectReference);
    });
    ref.SetReference(&a);
    ref.SetReference(&b);
    ASSERT_EQ(seen.size(), 2u);
    // The third value is what the reference held during the call: null at first, then &a while b
    // is announced. Assignment comes after the listeners, so they must take the new object from
    // their argument.
    EXPECT_EQ(seen[0], std::make_tuple((Node*)nullptr, &a, (Node*)nullptr));
    EXPECT_EQ(seen[1], std::make_tuple(&a, &b, &a));
    EXPECT_EQ(ref.objectReference, &b);
}

TEST_F(ObjectReferenceTest, SetterKeepsAReplacementPublishedBeforeItGoes) {
    auto& ref = registry.Create<ObjectReference<Node*>>("NodeReference");
    Node oldScreen, newScreen;
    // Held by pointer so that it can be destroyed before the second setter, against the usual
    // order of scopes.
    auto first = std::make_unique<ObjectReferenceSetter<Node*>>(ref, &oldScreen);
    EXPECT_EQ(ref.objectReference, &oldScreen);
    {
        ObjectReferenceSetter<Node*> second(ref, &newScreen);
        first.reset();  // the old screen goes after the new one arrived
        // A setter clears the reference only while it still holds the setter's own object. The
        // first finds newScreen and leaves it; the second finds its own and sets null.
        EXPECT_EQ(ref.objectReference, &newScreen);
    }
    EXPECT_EQ(ref.objectReference, nullptr);
}

}  // namespace
}  // namespace kestro
