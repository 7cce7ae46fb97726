/*
 * Exercises the facade that joins subsystems through commands and events. A subsystem declares the
 * command groups it serves; a plain command goes to every receiver, latest added first, while one
 * with a result type is answered by the latest alone. Events go to subscribers in order, are kept
 * as history and can be replayed to later subscribers. The echo subsystem writes its calls to a
 * shared journal, so tests can compare exact order.
 */
#include <string>
#include <vector>

#include "foundation/Facade.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

using testing::GameTest;

KESTRO_COMMAND_GROUP(EchoCommands)
static const EchoCommands Say;
static const EchoCommands Fail;
KESTRO_END_COMMAND_GROUP
const EchoCommands EchoCommands::Say("Say");
const EchoCommands EchoCommands::Fail("Fail");

// No subsystem here registers this group, so its command is the one without a receiver.
KESTRO_COMMAND_GROUP(UnservedCommands)
static const UnservedCommands Nobody;
KESTRO_END_COMMAND_GROUP
const UnservedCommands UnservedCommands::Nobody("Nobody");

class EchoSubsystem : public Subsystem {
  public:
    EchoSubsystem(std::string id, std::vector<std::string>& journal)
        : id_(std::move(id)), journal_(journal) {}
    void AddSupportedCommandGroups() override {
        journal_.push_back(id_ + ":groups");
        Commands.push_back(EchoCommands::Type());
    }
    void Initialize() override { journal_.push_back(id_ + ":init"); }
    std::any ExecuteCommand(const Command& command, const std::any& parameters) override {
        // Commands are told apart by address, not by name, so each must exist as one shared
        // object. The throw comes before the parameter cast, which is why Fail can be executed
        // without parameters.
        if (&command == &EchoCommands::Fail) throw std::runtime_error("subsystem failed");
        journal_.push_back(id_ + ":" + command.Name() + ":" + std::any_cast<std::string>(parameters));
        // Returning the id lets a typed call show which subsystem answered.
        return id_;
    }

  private:
    std::string id_;
    std::vector<std::string>& journal_;
};

class FacadeTest : public GameTest {
  protected:
    Facade& facade = ctx.facade;
    std::vector<std::string> journal;
    FacadeEvent<> ready{"Ready"};
    FacadeEvent<std::string> readyText{"ReadyText"};
    FacadeEvent<int> readyCount{"ReadyCount"};
};

TEST_F(FacadeTest, CommandsReachEveryReceiverLatestFirstAndTypedOnesAnswerFromTheLatest) {
    std::vector<std::string> added;
    // The downcast holds because this test adds nothing but echo subsystems.
    facade.SystemAdded = [&](Subsystem& s) { added.push_back(static_cast<EchoSubsystem&>(s).ToString()); };
    facade.AddSystem(std::make_unique<EchoSubsystem>("early", journal));
    facade.AddSystem(std::make_unique<EchoSubsystem>("late", journal));
    // Each system declares its groups and is initialized before the next one is added.
    EXPECT_EQ(journal, (std::vector<std::string>{"early:groups", "early:init", "late:groups", "late:init"}));
    EXPECT_EQ(added.size(), 2u);
    ASSERT_EQ(facade.Systems().size(), 2u);

    journal.clear();
    facade.Execute(EchoCommands::Say, std::string("hi"));
    EXPECT_EQ(journal, (std::vector<std::string>{"late:Say:hi", "early:Say:hi"}));

    journal.clear();
    EXPECT_EQ(facade.Execute<std::string>(EchoCommands::Say, std::string("q")), "late");
    EXPECT_EQ(facade.ExecuteWithDefault<std::string>(EchoCommands::Say, "none", std::string("q")), "late");
    EXPECT_EQ(journal, (std::vector<std::string>{"late:Say:q", "late:Say:q"}));  // typed: only the latest

    EXPECT_THROW(facade.Execute(EchoCommands::Fail), std::runtime_error);  // a receiver's failure passes on
}

TEST_F(FacadeTest, CommandsWithoutReceiver) {
    facade.Execute(UnservedCommands::Nobody);  // plain: ignored
    // The caller supplied an answer for this case, so a missing receiver is normal here; the next
    // three checks confirm that nothing is reported.
    EXPECT_EQ(facade.ExecuteWithDefault<int>(UnservedCommands::Nobody, 7), 7);
    EXPECT_TRUE(world->crash.exceptions.empty());
    EXPECT_TRUE(world->logs.empty());
    EXPECT_TRUE(world->engineLines.lines.empty());

    EXPECT_THROW(facade.Execute<int>(UnservedCommands::Nobody), CommandHasNoHandler);
    // The exception is not only thrown to the caller but also recorded with the crash reporter,
    // naming the command.
    ASSERT_EQ(world->crash.exceptions.size(), 1u);
    EXPECT_NE(world->crash.exceptions[0].find("CommandHasNoHandler"), std::string::npos);
    EXPECT_NE(world->crash.exceptions[0].find("Nobody"), std::string::npos);

    // The flag makes a plain command as strict as a typed one: it throws and adds a second report.
    EXPECT_THROW(facade.Execute(UnservedCommands::Nobody, {}, /*requireReceiver=*/true), CommandHasNoHandler);
    EXPECT_EQ(world->crash.exceptions.size(), 2u);
}

TEST_F(FacadeTest, NotifyCallsSubscribersInOrderAndRemovesSingleUseOnes) {
    std::vector<std::string> calls;
    auto a = facade.Subscribe(readyText, [&](const std::string&) { calls.push_back("a"); });
    auto once = facade.Subscribe(
        readyText, [&](const std::string&) { calls.push_back("once"); }, /*singleUse=*/true);
    auto b = facade.Subscribe(readyText, [&](const std::string& p) { calls.push_back(p); });
    // The first round calls a, once and b; the second finds once removed and calls only a and b.
    // The last listener records the payload itself, so the rounds can be told apart.
    facade.Notify(readyText, "payload");
    facade.Notify(readyText, "again");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "once", "payload", "a", "again"}));
    EXPECT_EQ(facade.HistoryCount(readyText), 2u);

    calls.clear();
    b.Reset();
    once.Reset();  // already gone after its one call: harmless
    facade.Notify(readyText, "third");
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

TEST_F(FacadeTest, HistorySubscribersCatchUpAtOnce) {
    facade.Notify(readyCount, 1);
    facade.Notify(readyCount, 2);
    std::vector<int> seen;
    // The replay happens inside Subscribe, so 1 and 2 are already recorded when it returns, oldest
    // first.
    auto sub = facade.Subscribe(
        readyCount, [&](int p) { seen.push_back(p); }, false, /*history=*/true);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    facade.Notify(readyCount, 3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

    // Single use with history: the first past notification is its one call.
    std::vector<int> once;
    // The history now holds 1, 2 and 3. The replay of 1 uses up the single call, so neither the
    // rest of the history nor the live 4 arrives.
    auto onceSub = facade.Subscribe(
        readyCount, [&](int p) { once.push_back(p); }, /*singleUse=*/true, /*history=*/true);
    facade.Notify(readyCount, 4);
    EXPECT_EQ(once, std::vector<int>{1});
}

TEST_F(FacadeTest, SubscriptionsMadeWhileNotifyingTakeEffectNextTime) {
    int outer = 0, inner = 0;
    Subscription innerSub;
    auto outerSub = facade.Subscribe(ready, [&] {
        ++outer;
        // Subscribes only in the first round, so inner ends at 1: not called in the round that
        // added it, called once in the next.
        if (outer == 1) innerSub = facade.Subscribe(ready, [&] { ++inner; });
    });
    facade.Notify(ready);
    EXPECT_EQ(inner, 0);
    facade.Notify(ready);
    EXPECT_EQ(inner, 1);
}

// An owner that unsubscribes and subscribes again before the next notification stays subscribed
// (lifecycle listeners do this when a component is disabled and enabled within one frame).
TEST_F(FacadeTest, ResubscribingAfterRemovalKeepsTheNewSubscription) {
    int calls = 0;
    auto sub = facade.Subscribe(ready, [&] { ++calls; });
    facade.Notify(ready);
    sub.Reset();
    // The different step makes the sum telling: 1 + 10 = 11. Had the old listener survived, it
    // would be 12; had the new one been lost, 1.
    sub = facade.Subscribe(ready, [&] { calls += 10; });
    facade.Notify(ready);
    EXPECT_EQ(calls, 11);
}

TEST_F(FacadeTest, NestedNotificationOfTheSameEventIsSafe) {
    std::vector<std::string> calls;
    Subscription b, late;
    auto a = facade.Subscribe(readyCount, [&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        // The payload serves as nesting depth. Only depth 0 notifies again, which keeps the
        // recursion to a single level.
        if (depth == 0) {
            late = facade.Subscribe(readyCount, [&](int) { calls.push_back("late"); });
            // Unlike an event raise, which still reaches a listener removed during it, a
            // notification skips one removed before its turn. So b runs neither in the nested
            // round nor when the outer one continues.
            b.Reset();
            facade.Notify(readyCount, 1);
        }
    });
    b = facade.Subscribe(readyCount, [&](int) { calls.push_back("b"); });
    facade.Notify(readyCount, 0);
    // The late listener is absent too, because even the nested round began while the outer one
    // that added it was still running.
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1"}));
    calls.clear();
    // With the outer round finished, the late subscription is in effect and b stays gone.
    facade.Notify(readyCount, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "late"}));
}

}  // namespace
}  // namespace kestro
