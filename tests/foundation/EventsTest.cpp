/*
 * Covers events, ordered events, promises and optional callbacks. Subscribing returns a handle
 * that keeps one listener registered until it is reset or destroyed, so tests hold handles in
 * locals and compare what the listeners recorded. A raise walks the list as it stood at its start,
 * which decides what happens when listeners subscribe or unsubscribe during it. Promises hold a
 * single replaceable function, and misuse goes to the engine's error log instead of throwing.
 */
#include <memory>
#include <string>
#include <vector>

#include "foundation/Events.h"
#include "foundation/PlayCurrencyAnimationEvent.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

using testing::GameTest;

class EventsTest : public GameTest {};

TEST_F(EventsTest, ListenersRunInSubscriptionOrderAndADoubleSubscriptionRunsTwice) {
    auto& ev = registry.Create<SimpleEvent>("OnThing");
    std::vector<std::string> calls;
    auto first = [&] { calls.push_back("first"); };
    auto a = ev.Subscribe(first);
    auto b = ev.Subscribe([&] { calls.push_back("second"); });
    // The same callable again makes a separate entry with its own handle and its own place in the
    // order; it is not merged with the first.
    auto c = ev.Subscribe(first);
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));

    calls.clear();
    c.Reset();  // only that one subscription goes
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EventsTest, TypedEventsPassTheirArgumentsAndReportListeners) {
    auto& ints = registry.Create<IntEvent>("OnScore");
    EXPECT_FALSE(ints.HasListeners());
    int got = 0;
    {
        // The inner scope ends the handle's life, and with it the subscription, without an
        // explicit Reset.
        auto sub = ints.Subscribe([&](const int& v) { got = v; });
        EXPECT_TRUE(ints.HasListeners());
        ints.Invoke(25);
        EXPECT_EQ(got, 25);
    }
    EXPECT_FALSE(ints.HasListeners());

    auto& four = registry.Create<Event_T4<int, std::string, bool, double>>("OnFour");
    std::string seen;
    auto sub = four.Subscribe([&](const int& i, const std::string& s, const bool& b, const double& d) {
        // The order and type of all four arguments show up in one string: 3, x, y for true, and
        // 1.5 * 10 = 15.
        seen = std::to_string(i) + s + (b ? "y" : "n") + std::to_string(int(d * 10));
    });
    four.Invoke(3, "x", true, 1.5);
    EXPECT_EQ(seen, "3xy15");
}

// The raise works from the list as it stood when it began, for plain and ordered events alike.
TEST_F(EventsTest, ChangesDuringARaiseAffectOnlyLaterRaises) {
    auto& ev = registry.Create<SimpleEvent>("OnRaise");
    std::vector<std::string> calls;
    Subscription second, late;
    auto first = ev.Subscribe([&] {
        calls.push_back("first");
        second.Reset();  // removes a listener that this raise still reaches
        // The guard adds the late listener only once; otherwise each raise would replace the
        // handle with a fresh subscription.
        if (!late.Active()) late = ev.Subscribe([&] { calls.push_back("late"); });
    });
    second = ev.Subscribe([&] { calls.push_back("second"); });
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));

    auto& ordered = registry.Create<SimpleEventOrdered>("OnOrdered");
    std::vector<int> order;
    Subscription added;
    // The listener needs its own handle, which exists only once Subscribe has returned. A shared
    // pointer can be captured empty and filled by the assignment afterwards.
    auto self = std::make_shared<Subscription>();
    *self = ordered.Subscribe(
        [&, self] {
            order.push_back(0);
            self->Reset();  // a listener unsubscribing itself mid-raise
            // Even with priority 9, which is still ahead of the running listener at 0, the new one
            // waits for the next raise. By then the first has removed itself, so only 9 is
            // recorded.
            if (!added.Active()) added = ordered.Subscribe([&] { order.push_back(9); }, 9);
        },
        0);
    ordered.Invoke();
    EXPECT_EQ(order, std::vector<int>{0});
    order.clear();
    ordered.Invoke();
    EXPECT_EQ(order, std::vector<int>{9});
}

TEST_F(EventsTest, OrderedEventRunsAscendingPrioritiesThenSubscriptionOrder) {
    auto& ev = registry.Create<SimpleEventOrdered>("OnOrdered");
    std::vector<std::string> calls;
    SubscriptionBag subs;
    // Subscribed with the highest number first, so that plain subscription order would give a
    // different result. The two entries at 0 show how ties are settled.
    subs += ev.Subscribe([&] { calls.push_back("5"); }, 5);
    subs += ev.Subscribe([&] { calls.push_back("-1"); }, -1);
    subs += ev.Subscribe([&] { calls.push_back("0a"); }, 0);
    subs += ev.Subscribe([&] { calls.push_back("0b"); }, 0);
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"-1", "0a", "0b", "5"}));
}

TEST_F(EventsTest, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription sub;
    Subscription moved;
    {
        SimpleEvent ev;
        sub = ev.Subscribe([] {});
        moved = ev.Subscribe([] {});
        EXPECT_TRUE(sub.Active());
    }
    // The handle notices that its event is gone and reports itself inactive, though nobody reset
    // it.
    EXPECT_FALSE(sub.Active());
    sub.Reset();                            // unsubscribing from a dead list
    Subscription again = std::move(moved);  // moving a dead handle, then destroying it
    SUCCEED();
}

TEST_F(EventsTest, PromiseLogsDoubleSetAndEmptyGetToTheEngineErrorLog) {
    auto& promise = registry.Create<GenericPromise<std::string>>("NamePromise");
    EXPECT_FALSE(promise.IsInitialized());
    EXPECT_EQ(promise.Get(), "");  // the empty value
    EXPECT_TRUE(world->engineLines.Contains("The func is not initialized", engine::EngineLogLevel::Error));

    promise.Set([] { return std::string("first"); });
    EXPECT_FALSE(world->engineLines.Contains("The func was already initialized"));
    EXPECT_TRUE(promise.IsInitialized());
    // A second Set is reported as an error but still takes effect, so Get answers "second".
    promise.Set([] { return std::string("second"); });
    EXPECT_TRUE(
        world->engineLines.Contains("The func was already initialized", engine::EngineLogLevel::Error));
    EXPECT_EQ(promise.Get(), "second");  // the new function replaced the old one

    auto& flag = registry.Create<BoolPromise>("FlagPromise");
    EXPECT_FALSE(flag.Get());
}

TEST_F(EventsTest, FireCallsOnlyPresentCallbacks) {
    std::function<void(int, int)> absent;
    ActionExtensions::Fire(absent, 1, 2);  // no call, no crash
    int sum = 0;
    std::function<void(int, int)> present = [&](int a, int b) { sum = a + b; };
    ActionExtensions::Fire(present, 3, 4);
    EXPECT_EQ(sum, 7);

    auto& ev = registry.Create<ActionEvent>("OnPopup");
    bool finished = false;
    // The event's argument is itself a callback: the listener receives it and decides when to
    // signal completion back to the raiser.
    auto sub = ev.Subscribe([](const std::function<void()>& done) { ActionExtensions::Fire(done); });
    ev.Invoke([&] { finished = true; });
    EXPECT_TRUE(finished);
}

TEST_F(EventsTest, CurrencyFlyInPacksItsFiveArgumentsInOrderAndLeavesTheOptionalsEmpty) {
    auto& ev = registry.Create<PlayCurrencyAnimationEvent>("OnPlayCoins");
    std::vector<PlayCurrencyAnimationData> seen;
    auto sub = ev.Subscribe([&](const PlayCurrencyAnimationData& d) { seen.push_back(d); });
    std::string calls;
    ev.Invoke(engine::Vec3(1, 2, 3), [&] { calls += "done;"; }, [&](float p) { calls += std::to_string(p) + ";"; },
              engine::Vec3(4, 5), 0.25f);
    // The null pointers become empty callbacks and the nullopts empty optionals. Receivers have to
    // check for presence, since the event does not fill in defaults.
    ev.Invoke(engine::Vec3(7, 8), nullptr, nullptr, std::nullopt, std::nullopt);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].startPosition, engine::Vec3(1, 2, 3));
    ASSERT_TRUE(seen[0].endPosition.has_value());
    EXPECT_EQ(*seen[0].endPosition, engine::Vec3(4, 5));
    ASSERT_TRUE(seen[0].delay.has_value());
    EXPECT_FLOAT_EQ(*seen[0].delay, 0.25f);
    // Called through the received copy, so the text proves that both callbacks still reach the
    // raiser's state. std::to_string prints six decimals, hence 0.500000.
    seen[0].onProgressChanged(0.5f);
    seen[0].onComplete();
    EXPECT_EQ(calls, "0.500000;done;");

    EXPECT_EQ(seen[1].startPosition, engine::Vec3(7, 8));
    EXPECT_FALSE(seen[1].endPosition.has_value());
    EXPECT_FALSE(seen[1].delay.has_value());
}

}  // namespace
}  // namespace kestro
