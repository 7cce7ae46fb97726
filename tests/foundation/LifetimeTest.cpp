// Work bound to an owner (a node, a component, an asset) ends with it: destroyed in the middle of pending
// work, nothing of it runs afterwards and what the callbacks held is released.
#include <functional>
#include <memory>
#include <string>

#include "engine/Lifetime.h"
#include "engine/Tween.h"
#include "engine/scene/Scene.h"
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Facade.h"
#include "support/TestContext.h"

namespace kestro {
namespace {

using testing::GameTest;

// Keeps the handles of its node, as components do for their subscriptions.
struct Holder : engine::Component {
    SubscriptionBag subs;
};
struct HolderAsset : Asset {
    SubscriptionBag subs;
};

FacadeEvent<int> Pinged("Pinged");

class LifetimeTest : public GameTest {
  protected:
    engine::Scene scene{loop, &world->engineLog, {1080, 1920}};
    SimpleEvent event;

    // One owner under test: its lifetime, where it keeps subscription handles, and how it goes.
    struct Owner {
        engine::Lifetime* life;
        SubscriptionBag* subs;
        std::function<void()> destroy;
    };
    std::unique_ptr<HolderAsset> asset;
    Owner Make(const std::string& kind) {
        if (kind == "node") {
            engine::Node& node = scene.Root().AddChild("Owner");
            auto& holder = node.AddComponent<Holder>();
            return {&node.Life(), &holder.subs, [this, &node] { scene.Destroy(node); }};
        }
        if (kind == "component") {
            engine::Node& node = scene.Root().AddChild("Host");
            auto& holder = node.AddComponent<Holder>();
            return {&holder.Life(), &holder.subs, [&node, &holder] { node.DestroyComponent(holder); }};
        }
        asset = std::make_unique<HolderAsset>();
        return {&asset->Life(), &asset->subs, [this] { asset.reset(); }};
    }
};

TEST_F(LifetimeTest, DestroyedOwnerRunsNothingOfItsPendingWorkAndReleasesIt) {
    using Start = std::function<void(Owner&, std::function<void()>)>;
    struct Work {
        const char* label;
        Start start;
        std::function<void()> poke;  // what would make it run again, besides time
    };
    const Work works[] = {
        {"delayed call", [this](Owner& o, auto fn) { loop.CallAfter(1.0, fn, o.life); }, {}},
        {"periodic call", [this](Owner& o, auto fn) { loop.CallEvery(0.1, fn, o.life); }, {}},
        {"per-frame call", [this](Owner& o, auto fn) { loop.EveryFrame(fn, o.life); }, {}},
        {"running tween",
         [this](Owner& o, auto fn) {
             auto value = std::make_shared<float>(0);
             scene.Tweens()
                 .To([value] { return *value; }, [value, fn](float v) { *value = v, fn(); }, 1.0f, 2.0f)
                 ->SetLink(*o.life);
         },
         {}},
        {"command-bus subscription",
         [this](Owner& o, auto fn) { *o.subs += ctx.facade.Subscribe(Pinged, [fn](int) { fn(); }); },
         [this] { ctx.facade.Notify(Pinged, 1); }},
        {"event subscription", [this](Owner& o, auto fn) { *o.subs += event.Subscribe(fn); },
         [this] { event.Invoke(); }},
    };
    for (const char* kind : {"node", "component", "asset"}) {
        for (const Work& work : works) {
            SCOPED_TRACE(::testing::Message() << work.label << " of a " << kind);
            Owner owner = Make(kind);
            int runs = 0;
            auto held = std::make_shared<int>(0);  // stands for what the callback captures
            work.start(owner, [&runs, held] { ++runs; });
            loop.Advance(0.5);
            if (work.poke) work.poke();
            const bool delayed = std::string(work.label) == "delayed call";
            if (!delayed) {
                EXPECT_GT(runs, 0) << "the work was not running before its owner went";
            }

            owner.destroy();
            loop.Frames(1);  // nodes and components go at the end of the frame
            const int before = runs;
            loop.Advance(2.0);
            if (work.poke) work.poke();
            EXPECT_EQ(runs, before);
            if (delayed) {
                EXPECT_EQ(runs, 0);
            }
            EXPECT_EQ(held.use_count(), 1) << "the callback is still held";
        }
    }
}

// Two calls of one owner due in the same frame: the first ends the owner, the second must not run.
TEST_F(LifetimeTest, OwnerEndedByOneOfItsCallsStopsTheOthersDueInTheSameFrame) {
    asset = std::make_unique<HolderAsset>();
    std::vector<std::string> order;
    loop.CallAfter(
        0.1, [&] { order.push_back("first"), asset.reset(); }, &asset->Life());
    loop.CallAfter(
        0.1, [&] { order.push_back("second"); }, &asset->Life());
    loop.EveryFrame([&] { order.push_back("frame"); }, &asset->Life());
    loop.CallAfter(0.1, [&] { order.push_back("unbound"); });
    loop.Step(0.2);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "unbound"}));
    loop.Frames(3);
    EXPECT_EQ(order.size(), 2u);
}

// A reset lifetime ends what was bound so far and serves new work, as an owner disabled and enabled again.
TEST_F(LifetimeTest, ResetEndsBoundWorkAndTheTokenServesNewWork) {
    engine::Lifetime life;
    int old = 0, fresh = 0;
    engine::TimerHandle first = loop.CallEvery(
        0.1, [&] { ++old; }, &life);
    life.Reset();
    EXPECT_FALSE(loop.IsScheduled(first));
    loop.CallEvery(
        0.1, [&] { ++fresh; }, &life);
    loop.Advance(0.35);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(fresh, 3);
}

}  // namespace
}  // namespace kestro
