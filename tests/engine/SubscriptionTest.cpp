#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Subscription.h"

namespace kestro::engine {
namespace {

// A raise works from the list as it stood when it began; removals and additions during it count from the
// next raise on.
TEST(ListenerList, UnsubscribingDuringARaiseChangesOnlyLaterRaises) {
    ListenerList<int> list;
    std::vector<std::string> calls;
    Subscription first, second, added;
    first = list.Add([&](int n) {
        calls.push_back("first" + std::to_string(n));
        first.Reset();   // itself
        second.Reset();  // one still ahead in this raise
        if (!added.Active()) added = list.Add([&](int m) { calls.push_back("added" + std::to_string(m)); });
    });
    second = list.Add([&](int n) { calls.push_back("second" + std::to_string(n)); });
    list.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    calls.clear();
    list.Raise(2);
    EXPECT_EQ(calls, std::vector<std::string>{"added2"});
    EXPECT_EQ(list.Size(), 1u);
}

TEST(ListenerList, HandleOutlivingItsListIsHarmless) {
    Subscription sub;
    {
        auto list = std::make_unique<ListenerList<>>();
        sub = list->Add([] {});
        EXPECT_TRUE(sub.Active());
    }
    EXPECT_FALSE(sub.Active());
    sub.Reset();
    Subscription moved = std::move(sub);  // moving a dead handle is harmless too
    EXPECT_FALSE(moved.Active());
}

// A copied widget's list starts empty: the original's listeners and handles stay with the original. A
// moved list takes its listeners along, and the handles follow them.
TEST(ListenerList, CopiesStartEmptyAndMovesKeepTheListeners) {
    ListenerList<> original;
    int calls = 0;
    Subscription sub = original.Add([&] { ++calls; });
    ListenerList<> copy(original);
    copy.Raise();
    EXPECT_EQ(calls, 0);
    ListenerList<> moved(std::move(original));
    moved.Raise();
    EXPECT_EQ(calls, 1);
    sub.Reset();
    moved.Raise();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace kestro::engine
