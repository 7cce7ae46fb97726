// The layout system puts each listed screen in the version the new-UI switch asks for: it leaves a
// screen already in that version, replaces one in the other version a frame after removing it, adds a
// missing one, and reports when the last layout is placed; inactive, it reports at once.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/UIBehaviour.h"
#include "foundation/UILayoutSystem.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

// A scene with a switched-off holder of screen templates, and the system over it.
struct LayoutWorld {
    std::unique_ptr<TestWorld> world = std::make_unique<TestWorld>();
    AssetRegistry& registry = world->registry;
    engine::Scene scene{world->loop};
    UILayoutSystem& layouts = registry.Create<UILayoutSystem>("Layouts");
    BoolVariable_Configurable& newUI = registry.Create<BoolVariable_Configurable>("NewUI");
    engine::Node& holder = scene.Root().AddChild("Templates");

    LayoutWorld() {
        holder.SetActive(false);
        layouts._scene = &scene;
        layouts._newUIEnabled = &newUI;
        registry.EnableAll();
    }
    const engine::Node& Template(const char* name) {
        engine::Node& node = holder.AddChild(name);
        node.AddChild("Content");
        return node;
    }
    engine::Node& Screen(const char* name) {
        engine::Node& node = scene.Root().AddChild(name);
        node.AddComponent<UIBehaviour>();
        return node;
    }
    int Count(const char* name) {
        int n = 0;
        for (const auto& child : scene.Root().Children()) n += child->name == name;
        return n;
    }
    // Frames until the system reports, at most `frames`; how many it took.
    int RunUntilReported(int frames = 20) {
        for (int i = 0; i <= frames; ++i) {
            if (layouts.Initialized()) return i;
            world->Frames(1);
        }
        return -1;
    }
};

TEST(UILayoutSystemTest, InactiveItReportsAtOnceAndTouchesNoScreen) {
    LayoutWorld w;
    auto& layouts = w.layouts;
    auto Template = [&](const char* n) -> const engine::Node& { return w.Template(n); };
    auto Screen = [&](const char* n) -> engine::Node& { return w.Screen(n); };
    auto& newUI = w.newUI;
    layouts._layouts.push_back({&Template("ShopOld"), &Template("ShopNew")});
    Screen("ShopOld");
    newUI.SetValue(true);
    layouts.Initialize();
    EXPECT_EQ(w.RunUntilReported(), 1) << "the report is queued to the next frame, as every system's";
    EXPECT_EQ(w.Count("ShopOld"), 1);
    EXPECT_EQ(w.Count("ShopNew"), 0);
}

TEST(UILayoutSystemTest, EachScreenEndsInTheWantedVersionAndTheSystemReportsAfterTheLast) {
    struct Case {
        const char* name;
        bool newUI;
        const char* existing;  // the screen in the scene at start, or none
        const char* wanted;
        const char* gone;
    };
    const Case cases[] = {
        {"new wanted, none there: added", true, nullptr, "ShopNew", "ShopOld"},
        {"old wanted, none there: added", false, nullptr, "ShopOld", "ShopNew"},
        {"new wanted, old there: replaced", true, "ShopOld", "ShopNew", "ShopOld"},
        {"old wanted, new there: replaced", false, "ShopNew", "ShopOld", "ShopNew"},
        {"already the wanted one: kept", true, "ShopNew", "ShopNew", "ShopOld"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutWorld fresh;
        fresh.layouts._isNewLayoutActive = true;
        fresh.layouts._layouts.push_back({&fresh.Template("ShopOld"), &fresh.Template("ShopNew")});
        engine::Node* kept = c.existing ? &fresh.Screen(c.existing) : nullptr;
        engine::NodeRef keptRef(kept);
        fresh.newUI.SetValue(c.newUI);
        fresh.layouts.Initialize();
        EXPECT_GT(fresh.RunUntilReported(), 1) << "later than with nothing to place";
        fresh.scene.FlushDestroyed();
        EXPECT_EQ(fresh.Count(c.wanted), 1);
        EXPECT_EQ(fresh.Count(c.gone), 0);
        if (c.existing && std::string(c.existing) == c.wanted)
            EXPECT_TRUE(keptRef) << "the screen already in the wanted version stays itself";
    }
}

}  // namespace
}  // namespace kestro::testing
