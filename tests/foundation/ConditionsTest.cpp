/*
 * Exercises conditions in three layers: single conditions that compute an answer from variables,
 * lists that combine conditions, and reactive ones that announce a changed answer. Variables and
 * conditions are created through the fixture's registry and wired by assigning raw pointers, so a
 * null pointer stands for an unassigned field and must give a plain answer instead of a crash.
 * Tables drive the single conditions, a counting stub shows where list queries stop, and frames
 * are stepped to deliver variable notifications to the reactive comparison.
 */
#include <vector>

#include "foundation/Conditions.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

using testing::GameTest;

class ConditionsTest : public GameTest {
  protected:
    IntVariable& Int(const std::string& name, int value) {
        auto& v = registry.Create<IntVariable>(name);
        v._defaultValue = value;
        // Filling in the default field is only half of the setup; this call makes it the current
        // value that conditions read. The operand table below repeats the same pair of steps for
        // each row.
        v.SetDefaultValue();
        return v;
    }
    BoolVariable& Bool(const std::string& name, bool value) {
        auto& v = registry.Create<BoolVariable>(name);
        v._defaultValue = value;
        v.SetDefaultValue();
        return v;
    }
};

// A fixed answer that counts how often it was asked.
class CountingCondition : public Condition {
  public:
    bool answer = true;
    // Lets a test prove that a query stopped early: a condition past the deciding one must still
    // show 0.
    int asked = 0;
    bool IsValid() override {
        ++asked;
        return answer;
    }
};

TEST_F(ConditionsTest, PlainConditionsAnswerFromTheirVariables) {
    auto& one = Int("One", 1);
    auto& two = Int("Two", 2);
    auto& alsoTwo = Int("AlsoTwo", 2);
    auto& yes = Bool("Yes", true);
    auto& no = Bool("No", false);

    auto& isFalse = registry.Create<Condition_False>("IsFalse");
    auto& noAds = registry.Create<Condition_NoAds>("NoAds");
    auto& greater = registry.Create<Condition_GreaterThan>("Greater");
    auto& ab = registry.Create<Condition_GreaterThan_AB>("GreaterAB");

    struct Case {
        const char* what;
        std::function<void()> wire;
        Condition& condition;
        bool valid;
    };
    // The rows share their conditions and build on each other, because each wire step changes only
    // the fields it names. "gt: equal" sets just the second operand and relies on the first still
    // being two from the row before. Reordering or removing a row can therefore change what later
    // rows test.
    std::vector<Case> cases = {
        {"false: unassigned", [&] { isFalse._variable = nullptr; }, isFalse, false},
        {"false: holds false", [&] { isFalse._variable = &no; }, isFalse, true},
        {"false: holds true", [&] { isFalse._variable = &yes; }, isFalse, false},
        {"no ads: unassigned", [&] { noAds._noAdsBought = nullptr; }, noAds, false},
        {"no ads: bought", [&] { noAds._noAdsBought = &yes; }, noAds, true},
        {"no ads: not bought", [&] { noAds._noAdsBought = &no; }, noAds, false},
        {"gt: 2 > 1", [&] { greater._variableFirst = &two, greater._variableSecond = &one; }, greater, true},
        {"gt: equal is not greater", [&] { greater._variableSecond = &alsoTwo; }, greater, false},
        {"gt: 1 > 2", [&] { greater._variableFirst = &one, greater._variableSecond = &two; }, greater, false},
        {"gt: second missing", [&] { greater._variableFirst = &two, greater._variableSecond = nullptr; },
         greater, false},
        {"gt: first missing", [&] { greater._variableFirst = nullptr, greater._variableSecond = &one; },
         greater, false},
        // 2 > A(1) but not > B(2): the flag picks the operand.
        {"ab: no flag uses A",
         [&] {
             // Operands are 2 against A = 1 and B = 2. With A chosen 2 > 1 holds, with B chosen 2
             // > 2 does not, so the answer alone reveals which operand was used. The later rows
             // then clear B while it is chosen, and clear A while it is not, to show that only the
             // chosen operand has to be present.
             ab._useB = nullptr, ab._variableFirst = &two, ab._variableSecond_A = &one,
             ab._variableSecond_B = &alsoTwo;
         },
         ab, true},
        {"ab: flag false uses A", [&] { ab._useB = &no; }, ab, true},
        {"ab: flag true uses B", [&] { ab._useB = &yes; }, ab, false},
        {"ab: B missing while chosen", [&] { ab._variableSecond_B = nullptr; }, ab, false},
        {"ab: A missing but B chosen", [&] { ab._variableSecond_A = nullptr, ab._variableSecond_B = &one; },
         ab, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Wiring happens here, not when the table is built, so each row is evaluated right after
        // its own change.
        c.wire();
        EXPECT_EQ(c.condition.IsValid(), c.valid);
    }
}

TEST_F(ConditionsTest, HeldAnswerNotifiesItsOwnerOnChange) {
    auto& held = registry.Create<ConditionWithNotification>("Held");
    int changes = 0;
    held.OnConditionChanged = [&] { ++changes; };
    EXPECT_FALSE(held.IsValid());
    held.SetIsValid(true);
    // Setting the same answer again must not notify, which is why the count below is 1 and not 2.
    held.SetIsValid(true);
    EXPECT_TRUE(held.IsValid());
    EXPECT_EQ(changes, 1);
    held.OnConditionChanged = nullptr;
    held.SetIsValid(false);  // no listener: nothing to call
    EXPECT_FALSE(held.IsValid());
}

TEST_F(ConditionsTest, RecordQueriesOnEmptyList) {
    Conditions none;
    EXPECT_FALSE(none.HasConditions());
    EXPECT_TRUE(none.ConditionsMet());
    EXPECT_FALSE(none.ConditionsViolated());
    EXPECT_FALSE(none.AnyConditionMet());
    // A deliberately wrong non-null start value, never dereferenced. It shows that the query
    // itself clears the output when nothing is violated, so callers need not reset it first.
    Condition* violated = reinterpret_cast<Condition*>(&none);
    EXPECT_FALSE(none.ConditionsViolated(violated));
    EXPECT_EQ(violated, nullptr);
}

TEST_F(ConditionsTest, RecordQueriesStopAtTheDecidingCondition) {
    auto& a = registry.Create<CountingCondition>("A");
    auto& b = registry.Create<CountingCondition>("B");
    auto& c = registry.Create<CountingCondition>("C");
    Conditions list{{&a, &b, &c}};
    EXPECT_TRUE(list.HasConditions());

    // With a true and b false the search for a violation passes a, stops at b and never reaches c.
    b.answer = false;
    Condition* violated = nullptr;
    EXPECT_TRUE(list.ConditionsViolated(violated));
    EXPECT_EQ(violated, &b);
    EXPECT_EQ(c.asked, 0);  // decided at b
    EXPECT_FALSE(list.ConditionsMet());

    // The two queries above also asked the conditions, so the counters start over before the next
    // early stop is measured.
    a.asked = b.asked = c.asked = 0;
    EXPECT_TRUE(list.AnyConditionMet());
    EXPECT_EQ(a.asked, 1);
    EXPECT_EQ(b.asked + c.asked, 0);  // decided at a

    a.answer = false;
    c.answer = false;
    EXPECT_FALSE(list.AnyConditionMet());
    a.answer = b.answer = c.answer = true;
    EXPECT_TRUE(list.ConditionsMet());
}

// An empty slot in authored data must not crash the query; it is passed over.
TEST_F(ConditionsTest, UnassignedEntriesArePassedOver) {
    auto& ok = registry.Create<CountingCondition>("Ok");
    Conditions list{{nullptr, &ok, nullptr}};
    EXPECT_TRUE(list.ConditionsMet());
    EXPECT_TRUE(list.AnyConditionMet());
    ok.answer = false;
    Condition* violated = nullptr;
    EXPECT_TRUE(list.ConditionsViolated(violated));
    EXPECT_EQ(violated, &ok);
    // HasConditions counts slots, even empty ones, while the other queries look only at assigned
    // conditions. A list holding just a null therefore has conditions, meets them all for want of
    // a violation, and has none that is met.
    Conditions onlyEmpty{{nullptr}};
    EXPECT_TRUE(onlyEmpty.HasConditions());
    EXPECT_TRUE(onlyEmpty.ConditionsMet());
    EXPECT_FALSE(onlyEmpty.AnyConditionMet());
}

TEST_F(ConditionsTest, ComparisonOperandsTable) {
    auto& first = Int("First", 0);
    auto& second = Int("Second", 0);
    auto& cmp = registry.Create<ReactiveCondition_SimpleIntVariableComparison>("Cmp");
    cmp._variableFirst = &first;
    cmp._variableSecond = &second;
    struct Case {
        ComparisonOperand op;
        int a, b;
        bool valid;
    };
    const Case cases[] = {
        {ComparisonOperand::Equal, 3, 3, true},
        {ComparisonOperand::Equal, 3, 4, false},
        {ComparisonOperand::LessThan, 3, 4, true},
        {ComparisonOperand::LessThan, 4, 4, false},
        {ComparisonOperand::LessThanOrEqual, 4, 4, true},
        {ComparisonOperand::LessThanOrEqual, 5, 4, false},
        {ComparisonOperand::GreaterThan, 5, 4, true},
        {ComparisonOperand::GreaterThan, 4, 4, false},
        {ComparisonOperand::GreaterThanOrEqual, 4, 4, true},
        {ComparisonOperand::GreaterThanOrEqual, -5, 4, false},
        {ComparisonOperand::LessThan, INT32_MIN, INT32_MAX, true},  // signed comparison
        {ComparisonOperand(42), 1, 1, false},                       // outside the enumeration
    };
    // One comparison object serves all rows, so each row must set the operator and both values
    // before asking.
    for (auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "op " << int(c.op) << " " << c.a << " vs " << c.b);
        cmp._comparisonOperand = c.op;
        first._defaultValue = c.a;
        first.SetDefaultValue();
        second._defaultValue = c.b;
        second.SetDefaultValue();
        EXPECT_EQ(cmp.IsValid(), c.valid);
    }
    // Both values are still 1 from the last row, so Equal would hold if the second operand were
    // present; the missing variable alone makes the answer false.
    cmp._variableSecond = nullptr;
    cmp._comparisonOperand = ComparisonOperand::Equal;
    EXPECT_FALSE(cmp.IsValid());
}

TEST_F(ConditionsTest, ReactiveComparisonNotifiesOnlyWhenItsAnswerChanges) {
    auto& score = Int("Score", 0);
    auto& target = Int("Target", 10);
    auto& reached = registry.Create<ReactiveCondition_SimpleIntVariableComparison>("Reached");
    reached._comparisonOperand = ComparisonOperand::GreaterThanOrEqual;
    reached._variableFirst = &score;
    reached._variableSecond = &target;
    // Enabling is what starts the watching, so the operator and both operands are set beforehand.
    registry.EnableAll();
    int changes = 0;
    auto sub = reached.Subscribe([&] { ++changes; });

    EXPECT_FALSE(reached.IsValid());
    EXPECT_FALSE(reached.IsValid());
    EXPECT_EQ(changes, 0);  // starts false, stays false

    score.SetValue(10);
    EXPECT_EQ(changes, 0);  // the variable's notification comes in the next frame
    world->Frames(1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(reached.IsValid());
    EXPECT_EQ(changes, 1);  // evaluating again with unchanged values does not notify

    score.SetValue(12);
    world->Frames(1);
    EXPECT_EQ(changes, 1);  // still true
    // The score is 12, so raising the target from 10 to 20 turns the answer from true to false.
    // That is the second change counted.
    target.SetValue(20);    // the second operand is watched too
    world->Frames(1);
    EXPECT_EQ(changes, 2);

    registry.DisableAll();
    // 30 against a target of 20 would turn the answer back to true. The count staying at 2
    // therefore shows that watching has stopped, not that the answer happened to stay the same.
    score.SetValue(30);
    world->Frames(1);
    EXPECT_EQ(changes, 2);  // disabled: no longer watching
}

}  // namespace
}  // namespace kestro
