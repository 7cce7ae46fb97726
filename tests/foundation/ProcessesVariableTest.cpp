/*
 * Tests a registry of named holds that keeps interface input switched off while at least one hold
 * remains. AddProcess appends an entry with an amount under a name, and entries leave by amount,
 * by identity or through a watchdog that runs on world time. Changes notify the subscribers, among
 * them the blocker, which passes the state on to the input dispatcher. Invoking the init event
 * empties the registry.
 */
#include "foundation/GlobalInputBlocker.h"
#include "foundation/ProcessesVariable.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

using testing::GameTest;

struct FakeInput : IUIInputDispatcher {
    bool enabled = true;
    // Counts calls even when the value does not change, so a test can tell a blocker that stopped
    // calling from one that repeats itself.
    int calls = 0;
    void SetInputEnabled(bool e) override {
        enabled = e;
        ++calls;
    }
};

class ProcessesVariableTest : public GameTest {
  protected:
    SimpleEvent& init = registry.Create<SimpleEvent>("OnInitialize");
    ProcessesVariable& processes = registry.Create<ProcessesVariable>("GlobalInputBlocked");
    FakeInput input;
    GlobalInputBlocker blocker;
    int notified = 0;
    Subscription counter;

    void SetUp() override {
        processes._whenToInitialize = &init;
        registry.EnableAll();
        blocker._globalInputBlocked = &processes;
        blocker._eventSystem = &input;
        blocker.OnEnable();
        // Subscribed last, so notified counts only what the test itself does and not the set-up.
        counter = processes.Subscribe([this] { ++notified; });
    }
};

TEST_F(ProcessesVariableTest, RemovalConsumesOldestHoldsFirstAndInputReturnsWithTheLast) {
    processes.AddProcess("a", 2);
    processes.AddProcess("a", 1);
    EXPECT_FALSE(input.enabled);
    // The entries are 2 and 1, oldest first; removing 2 uses up the first one exactly and leaves
    // the 1.
    processes.RemoveProcess("a", 2);
    ASSERT_NE(processes.Find("a"), nullptr);
    ASSERT_EQ(processes.Find("a")->Subprocesses.size(), 1u);
    EXPECT_EQ(processes.Find("a")->Subprocesses[0].Amount, 1);
    EXPECT_FALSE(input.enabled);
    processes.RemoveProcess("a", 1);
    EXPECT_TRUE(processes.IsEmpty());
    EXPECT_TRUE(input.enabled);
    // Two adds and two removals, one notification each, however large the amounts are.
    EXPECT_EQ(notified, 4);
}

TEST_F(ProcessesVariableTest, PartialRemovalAndOverRemoval) {
    struct Case {
        const char* label;
        std::vector<int> adds;
        int remove;
        std::vector<int> left;  // amounts of the remaining entries, oldest first
    };
    // In the second case a removal of 4 takes the whole 2, then 2 out of the 3, and leaves 1.
    // Amounts beyond what is held are dropped and do not turn into a debt.
    const Case cases[] = {
        {"reduce the oldest", {3}, 1, {2}},     {"consume one whole entry, reduce the next", {2, 3}, 4, {1}},
        {"exactly all", {1, 1}, 2, {}},         {"more than held removes everything", {2, 1}, 10, {}},
        {"zero consumes nothing", {2}, 0, {2}}, {"negative consumes nothing", {2}, -3, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Several cases leave entries behind, so the registry is emptied before each one.
        init.Invoke();
        for (int a : c.adds) processes.AddProcess("a", a);
        // Read after the init event and the adds, since those notify too.
        int before = notified;
        processes.RemoveProcess("a", c.remove);
        EXPECT_EQ(notified, before + 1);  // a held name always notifies
        // A name whose last entry is used up disappears from the registry, so null here means that
        // nothing is left.
        const Process* p = processes.Find("a");
        std::vector<int> left;
        if (p)
            for (auto& s : p->Subprocesses) left.push_back(s.Amount);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(processes.IsEmpty(), c.left.empty());
        EXPECT_EQ(input.enabled, c.left.empty());
    }
}

TEST_F(ProcessesVariableTest, RemovingANameNotHeldChangesNothingAndStaysSilent) {
    processes.AddProcess("a");
    int before = notified;
    processes.RemoveProcess("b", 1);
    processes.RemoveProcessByHash("b", 0);
    // Name and identity must both match; a held name alone is not enough, and a miss does not
    // notify.
    processes.RemoveProcessByHash("a", 12345);  // held name, unknown identity
    EXPECT_EQ(notified, before);
    EXPECT_EQ(processes.HeldAmount("a"), 1);
}

TEST_F(ProcessesVariableTest, TwoFeaturesHoldingTheSameNameReleaseInputOnlyWhenBothRemove) {
    processes.AddProcess("x");
    // The second add is a hold of its own, not a repeat of the first. The default amount is 1 on
    // both sides, so each add needs one matching removal.
    processes.AddProcess("x");
    processes.RemoveProcess("x");
    EXPECT_FALSE(input.enabled);
    processes.RemoveProcess("x");
    EXPECT_TRUE(input.enabled);
}

TEST_F(ProcessesVariableTest, NamesAreListedInTheOrderTheyWereFirstAdded) {
    processes.AddProcess("interstitial");
    processes.AddProcess("free_dice_collect");
    // A name already held gains another entry and keeps its place, so two names are listed for
    // three adds.
    processes.AddProcess("interstitial");
    ASSERT_EQ(processes.Processes().size(), 2u);
    EXPECT_EQ(processes.Processes()[0].Name, "interstitial");
    EXPECT_EQ(processes.Processes()[1].Name, "free_dice_collect");
}

// The fourth argument is a text from which the identity is derived, so equal texts give equal
// identities. Without it the entry gets a distinct one from a counter.
TEST_F(ProcessesVariableTest, IdentitiesFromTextMatchAndCountersAreUnique) {
    processes.AddProcess("p", 1, {}, "reward-7");
    processes.AddProcess("p", 1);
    processes.AddProcess("p", 1);
    processes.AddProcess("p", 1, {}, "reward-7");
    auto& entries = processes.Find("p")->Subprocesses;
    EXPECT_EQ(entries[0].Hash, ProcessesVariable::HashText("reward-7"));
    EXPECT_EQ(entries[3].Hash, entries[0].Hash);
    EXPECT_NE(entries[1].Hash, entries[2].Hash);

    // Copied out first, because entries refers into the registry and the removal changes that
    // list.
    int counterHash = entries[2].Hash;
    processes.RemoveProcessByHash("p", counterHash);
    EXPECT_EQ(processes.HeldAmount("p"), 3);
    processes.RemoveProcessByHash("p", "reward-7");  // one entry per call
    processes.RemoveProcessByHash("p", "reward-7");
    // Of the four entries, the third went by its counter identity and the first and last by their
    // text, which leaves the second.
    ASSERT_EQ(processes.Find("p")->Subprocesses.size(), 1u);
    int last = processes.Find("p")->Subprocesses[0].Hash;
    processes.RemoveProcessByHash("p", last);
    EXPECT_TRUE(processes.IsEmpty());
    EXPECT_TRUE(input.enabled);
}

TEST_F(ProcessesVariableTest, WatchdogRemovesAForgottenProcessAfterItsDurationWithAnError) {
    processes.AddProcess("rewarded ad", 1, 2.0f);
    processes.AddProcess("other");
    world->Advance(1.9);
    // At 1.9 of 2.0 seconds the hold must still stand; the next 0.1 brings it to its limit.
    EXPECT_EQ(processes.HeldAmount("rewarded ad"), 1);
    world->Advance(0.1);
    EXPECT_EQ(processes.Find("rewarded ad"), nullptr);
    EXPECT_TRUE(
        world->Logged("Process 'rewarded ad' still exists after its predicted duration and will be removed.",
                      "Core", LogSeverity::Error));
    // The expiry is also sent to the crash reporter as an exception, beside the log entry.
    EXPECT_EQ(world->crash.exceptions.size(), 1u);
    EXPECT_FALSE(input.enabled);  // "other" still holds
    processes.RemoveProcess("other");
    EXPECT_TRUE(input.enabled);
}

TEST_F(ProcessesVariableTest, WatchdogIsDisarmedWhenItsEntryIsRemovedInTime) {
    // The later entry reuses the identity of the removed one; the old watchdog must not take it.
    processes.AddProcess("claiming_resources", 1, 1.0f, "claim");
    processes.RemoveProcessByHash("claiming_resources", "claim");
    processes.AddProcess("claiming_resources", 1, {}, "claim");
    // Well past the first entry's 1.0 second, so a watchdog still armed would have fired and found
    // a matching name and identity.
    world->Advance(3.0);
    EXPECT_EQ(processes.HeldAmount("claiming_resources"), 1);
    EXPECT_FALSE(world->Logged("predicted duration"));

    processes.AddProcess("shop_purchase", 2, 1.0f);
    processes.RemoveProcess("shop_purchase", 1);  // reduced, still there: the watchdog stays armed
    world->Advance(1.0);
    // An amount of 1 was left after the partial removal, and the expiry takes it away with the
    // name.
    EXPECT_EQ(processes.Find("shop_purchase"), nullptr);
}

TEST_F(ProcessesVariableTest, ReinitializingEmptiesTheRegistryAndUnblocksInput) {
    processes.AddProcess("a", 3, 1.0f);
    processes.AddProcess("b");
    EXPECT_FALSE(input.enabled);
    int before = notified;
    init.Invoke();
    EXPECT_TRUE(processes.IsEmpty());
    // Emptying the registry is one change with one notification, although two names and a total
    // amount of 4 were held.
    EXPECT_EQ(notified, before + 1);
    EXPECT_TRUE(input.enabled);
    world->Advance(2.0);  // the old watchdog is gone with its registry
    EXPECT_FALSE(world->Logged("predicted duration"));
}

TEST_F(ProcessesVariableTest, BadAmountsAndDurationsAreLoggedAndHarmless) {
    // Amounts below 1 are refused with a warning and create no entry, so input is never blocked by
    // them.
    processes.AddProcess("a", 0);
    processes.AddProcess("a", -2);
    EXPECT_TRUE(processes.IsEmpty());
    EXPECT_TRUE(input.enabled);
    EXPECT_TRUE(world->Logged("amount must be at least 1", "Core", LogSeverity::Warning));

    // NaN cannot be ordered against the clock, so no due time follows from it. The hold itself is
    // kept and has to be removed by its owner.
    processes.AddProcess("b", 1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(world->Logged("without a watchdog", "Core", LogSeverity::Warning));
    world->Advance(5.0);
    EXPECT_EQ(processes.HeldAmount("b"), 1);

    processes.AddProcess("c", 1, -1.0f);  // already overdue: freed on the next frame
    world->Frames(1);
    EXPECT_EQ(processes.Find("c"), nullptr);
}

TEST_F(ProcessesVariableTest, ListenerMayChangeTheRegistryDuringNotification) {
    Subscription reentrant = processes.Subscribe([this] {
        // Adding "second" notifies again from inside this call. The Find check stops that nested
        // round from adding it once more.
        if (processes.HeldAmount("first") == 1 && !processes.Find("second")) processes.AddProcess("second");
    });
    processes.AddProcess("first");
    EXPECT_EQ(processes.HeldAmount("second"), 1);
    // The order matters: while "first" is held, the listener would add "second" again as soon as
    // it was removed.
    processes.RemoveProcess("first");
    processes.RemoveProcess("second");
    EXPECT_TRUE(processes.IsEmpty());
    EXPECT_TRUE(input.enabled);
}

TEST_F(ProcessesVariableTest, BlockerAppliesTheCurrentStateWhenEnabledAndStopsFollowingWhenDisabled) {
    FakeInput late;
    processes.AddProcess("a");
    GlobalInputBlocker second;
    second._globalInputBlocked = &processes;
    second._eventSystem = &late;
    // The hold was added before this blocker was enabled, so enabling has to read the current
    // state and not wait for the next change.
    second.OnEnable();
    EXPECT_FALSE(late.enabled);
    second.OnDisable();
    // Read after OnDisable, so a call made while disabling would not count as following the
    // registry.
    int calls = late.calls;
    processes.RemoveProcess("a");
    EXPECT_EQ(late.calls, calls);
    // The fixture's own blocker is still enabled and reacts to the same removal.
    EXPECT_TRUE(input.enabled);
}

}  // namespace
}  // namespace kestro
