// The safe area: the banner taken out of it, rotations and device changes, and the adapters that fit
// anchors, sizes, canvas resolutions and scales to it.
#include <gtest/gtest.h>

#include "engine/scene/Canvas.h"
#include "engine/scene/Scene.h"
#include "foundation/CanvasLayerOverride.h"
#include "foundation/SafeAreaBehaviour.h"
#include "foundation/SafeAreaExpanders.h"
#include "foundation/SafeAreaSystem.h"
#include "support/TestContext.h"

namespace kestro::testing {
namespace {

// A banner under the test's control. Set announces a change as a real one would, while assigning
// showing directly changes the answer without telling the listeners.
class TestBanner : public ISafeAreaBanner {
  public:
    bool handler = true, showing = false;
    float height = 150;
    float askedFor = 0;
    bool HasBannerHandler() const override { return handler; }
    bool IsBannerShowing() const override { return showing; }
    float BannerHeight(float screenHeight) const override {
        // The method is const in the interface, so the cast is needed to record the argument. It
        // is valid because the fixture's banner is not itself a const object.
        const_cast<TestBanner*>(this)->askedFor = screenHeight;
        return height;
    }
    Subscription SubscribeBannerVisibility(std::function<void(bool)> fn) override {
        return visibility.Add(std::move(fn));
    }
    // The flag changes before listeners are called, so one that asks IsBannerShowing from its
    // callback gets the new answer.
    void Set(bool shown) {
        showing = shown;
        visibility.Raise(shown);
    }
    ListenerList<bool> visibility;
};

// Counts its applications; the anchors it would set are the base behaviour's.
class CountingBehaviour : public SafeAreaBehaviourKestro {
  public:
    int applied = 0;
    // The count goes up before the base applies the offsets, so the node's anchors still follow
    // the safe area and can be checked too.
    void ApplyOffsets() override {
        ++applied;
        SafeAreaBehaviourKestro::ApplyOffsets();
    }
};

class SafeAreaTest : public GameTest {
  protected:
    SafeAreaTest() {
        // A tall phone: 1080 x 2400 pixels with a notch at the top and a gesture bar at the bottom.
        scene.SetScreenSize({1080, 2400});
        // The insets are left, bottom, right, top. The safe area therefore starts at y = 90 and is
        // 2400 - 90 - 120 = 2190 high.
        scene.SetSafeAreaInsets({0, 90, 0, 120});
        // The system needs its screen and its banner before Start initializes it.
        system._screen = &scene;
        system._adsSystem = &banner;
        registry.EnableAll();
        canvas = &scene.CreateCanvas("Canvas");
    }
    void Start() {
        system.Initialize();
        world->Frames(1);
    }
    template <class T>
    T& Adapter(engine::Node& node) {
        // With the node inactive, adding the component does not enable it yet. The system can be
        // assigned first, and the adapter finds it when the node is switched on again.
        node.SetActive(false);
        auto& a = node.AddComponent<T>();
        a.safeAreaSystem = &system;
        node.SetActive(true);
        return a;
    }

    // A child of a 600-unit header at the top of the canvas.
    engine::Node& HeaderChild(const char* name, float height) {
        // The header is made by the first call and shared by later ones, so all children measure
        // against the same 600 units.
        engine::Node* header = canvas->Find("Header");
        if (!header) {
            header = &canvas->AddChild("Header");
            header->rect.sizeDelta = {1080, 600};
        }
        engine::Node& child = header->AddChild(name);
        child.rect.sizeDelta = {1080, height};
        return child;
    }

    engine::Scene scene{loop};
    TestBanner banner;
    SafeAreaSystem& system = registry.Create<SafeAreaSystem>("SafeAreaSystem");
    engine::Node* canvas = nullptr;
};

TEST_F(SafeAreaTest, TheBannerMovesTheBottomEdgeUpByItsHeightAndEveryAdapterAppliesOnce) {
    Start();
    EXPECT_EQ(system.safeArea, (engine::Rect{0, 90, 1080, 2190}));
    engine::Node& screen = canvas->AddChild("Screen");
    auto& fit = Adapter<CountingBehaviour>(screen);
    engine::Node& bar = canvas->AddChild("Bar");
    bar.rect.sizeDelta = {1080, 160};
    auto& bottom = Adapter<UI_BottomSafeAreaExpand>(bar);
    EXPECT_EQ(fit.applied, 1);  // at once, the system having started
    // The authored height of 160 grows by the bottom inset: 160 + 90 = 250.
    EXPECT_EQ(bar.rect.sizeDelta, (engine::Vec2{1080, 250}));

    int notified = 0;
    auto sub =
        ctx.facade.Subscribe(SafeAreaEvents::SafeAreaChanged, [&](const engine::Rect&) { ++notified; });
    banner.Set(true);
    // The bottom edge moves from 90 to 90 + 150 = 240 and the height shrinks by the same 150 to
    // 2040, so the top edge stays at 2280.
    EXPECT_EQ(system.safeArea, (engine::Rect{0, 240, 1080, 2040}));
    // The banner is asked with the full screen height, not with the 2190 of the safe area.
    EXPECT_EQ(banner.askedFor, 2400);
    EXPECT_TRUE(system._isBannerShown);
    EXPECT_EQ(fit.applied, 2);
    EXPECT_EQ(notified, 1);
    EXPECT_FLOAT_EQ(screen.rect.anchorMin.y, 240.f / 2400.f);
    EXPECT_FLOAT_EQ(screen.rect.anchorMax.y, 2280.f / 2400.f);
    // 160 + 240 = 400. Adding the new inset to the current 250 would give 490.
    EXPECT_EQ(bar.rect.sizeDelta, (engine::Vec2{1080, 400}));  // from its authored size, not the last one
    banner.Set(false);
    EXPECT_EQ(system.safeArea, (engine::Rect{0, 90, 1080, 2190}));
    EXPECT_EQ(bar.rect.sizeDelta, (engine::Vec2{1080, 250}));
    (void)bottom;
}

TEST_F(SafeAreaTest, ARotationNotifiesWithTheSameNumbersAndDropsTheBannerUntilItsNextChange) {
    Start();
    banner.Set(true);
    ASSERT_EQ(system.safeArea.y, 240);
    int notified = 0;
    auto sub = system.onSafeAreaChanged.Add([&] { ++notified; });
    // The orientation alone: the device's numbers stay as they were.
    scene.SetSafeAreaInsets({0, 90, 0, 120});
    // Falsifies the remembered orientation, so the next periodic check sees a turn although the
    // screen and its insets are unchanged.
    system._lastOrientaion = engine::Scene::Orientation::Landscape;
    world->Advance(system._checkInterval);
    EXPECT_EQ(notified, 1);
    // The banner is still showing, but its 150 are gone from the bottom edge until its visibility
    // is announced again.
    EXPECT_EQ(system.safeArea, (engine::Rect{0, 90, 1080, 2190}));
    EXPECT_EQ(system.safeArea, system._cachedScreenSafeArea);
    world->Advance(system._checkInterval * 4);
    EXPECT_EQ(notified, 1);  // nothing changed since
    banner.Set(true);
    EXPECT_EQ(system.safeArea.y, 240);
    // A real turn also changes the resolution, which recomputes with the banner first; the orientation
    // check then drops it.
    scene.SetScreenSize({2400, 1080});
    // Already recomputed when SetScreenSize returns, before any check has run.
    EXPECT_EQ(system.safeArea.y, 240);
    world->Advance(system._checkInterval);
    EXPECT_EQ(system.safeArea, scene.SafeArea());
    // The four are the simulated turn, the banner's announcement, the new resolution and the
    // orientation check after it.
    EXPECT_EQ(notified, 4);
}

// The banner counts only when a handler exists and it is showing: then the edge is 40 + 150 = 190,
// otherwise the bare inset of 40. A banner without a handler is ignored even if it says it is
// showing.
TEST_F(SafeAreaTest, ADeviceChangeIsTakenWithTheBannersVisibilityAndWithoutABannerHandlerAsWell) {
    struct Case {
        bool handler, showing;
        float expectedY;
    };
    for (Case c : {Case{false, true, 40}, Case{true, false, 40}, Case{true, true, 190}}) {
        SCOPED_TRACE(::testing::Message() << c.handler << c.showing);
        scene.SetSafeAreaInsets({0, 90, 0, 120});
        banner.handler = c.handler;
        // Assigned without an announcement, so the system must ask the banner itself when the
        // device changes.
        banner.showing = c.showing;
        Start();
        scene.SetSafeAreaInsets({0, 40, 0, 120});
        world->Advance(system._checkInterval);
        EXPECT_EQ(system.safeArea.y, c.expectedY);
        // Ends the round, because the next case calls Start on the same system again.
        system.OnDisable();
    }
}

TEST_F(SafeAreaTest, TheBehaviourAnchorsToTheSafeAreaOverTheCanvasAndAppliesItsOffsets) {
    struct Case {
        engine::Scene::Insets insets;
        engine::Vec2 min, max;
    };
    // In the last case the left edge is 108 / 1080 = 0.1, the right (1080 - 54) / 1080 = 0.95 and
    // the top (2400 - 480) / 2400 = 0.8.
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 0}, {1, 1}},
        {{0, 240, 0, 0}, {0, 0.1f}, {1, 1}},
        {{108, 0, 54, 480}, {0.1f, 0}, {0.95f, 0.8f}},
    };
    engine::Node& screen = canvas->AddChild("Screen");
    auto& fit = Adapter<SafeAreaBehaviour>(screen);
    // Set after the adapter was enabled, so they take effect at the next safe-area change. They
    // stay the same through all cases, which shows that they are assigned each time and do not add
    // up.
    fit._leftBottomOffset = {10, 20};
    fit._rightTopOffset = {-30, -40};
    for (const Case& c : cases) {
        scene.SetSafeAreaInsets(c.insets);
        system.ForceUpdateSafeArea();
        EXPECT_NEAR(screen.rect.anchorMin.x, c.min.x, 1e-5);
        EXPECT_NEAR(screen.rect.anchorMin.y, c.min.y, 1e-5);
        EXPECT_NEAR(screen.rect.anchorMax.x, c.max.x, 1e-5);
        EXPECT_NEAR(screen.rect.anchorMax.y, c.max.y, 1e-5);
        EXPECT_EQ(screen.rect.OffsetMin(), (engine::Vec2{10, 20}));
        EXPECT_EQ(screen.rect.OffsetMax(), (engine::Vec2{-30, -40}));
    }
}

// A disabled adapter misses the banner's change, and enabling it again applies the current area at
// once, so it never has to wait for another change to catch up.
TEST_F(SafeAreaTest, AnAdapterEnabledBeforeTheSystemStartsWaitsForItsFirstChangeAndStopsWhenDisabled) {
    engine::Node& screen = canvas->AddChild("Screen");
    auto& fit = Adapter<CountingBehaviour>(screen);
    EXPECT_EQ(fit.applied, 0);
    Start();
    EXPECT_EQ(fit.applied, 1);  // the start's own notification
    screen.SetActive(false);
    banner.Set(true);
    EXPECT_EQ(fit.applied, 1);
    screen.SetActive(true);
    EXPECT_EQ(fit.applied, 2);
}

TEST_F(SafeAreaTest, TheGameplayScalerAddsTheTopInsetAndOnATallerScreenTheExtraHeight) {
    engine::Node& match = scene.CreateCanvas("MatchCanvas");
    auto* scaler = match.GetComponent<engine::CanvasScaler>();
    // Set before the adapter is enabled, because enabling is when it remembers the starting
    // resolution that later results are calculated from.
    scaler->referenceResolution = {1080, 1920};
    auto& gameplay = Adapter<GameplaySafeAreaCanvasScaler>(match);
    EXPECT_EQ(gameplay._startReferenceResolution, (engine::Vec2{1080, 1920}));
    Start();
    scene.UpdateLayout();
    struct Case {
        engine::Vec2 screen;
        float topInset;  // pixels
        float expandValue;
    };
    // 2400 / 1080 is taller than 1920 / 1080 by 0.4444: 480 canvas units; the reference's own aspect keeps
    // the last extra height and adds only the inset.
    for (Case c : {Case{{1080, 2400}, 120, 480}, Case{{1080, 1920}, 96, 480}, Case{{1080, 2400}, 0, 480}}) {
        SCOPED_TRACE(c.screen.y);
        scene.SetScreenSize(c.screen);
        scene.SetSafeAreaInsets({0, 0, 0, c.topInset});
        // Applied twice with a layout in between. The inset is measured in canvas units, so it
        // depends on the canvas height, which the first pass itself changes through the reference
        // resolution.
        system.ForceUpdateSafeArea();
        scene.UpdateLayout();
        system.ForceUpdateSafeArea();  // against the canvas's new height
        EXPECT_NEAR(gameplay.expandValue, c.expandValue, 0.1);
        float ownHeight = match.rect.Height();
        float inset = c.topInset / c.screen.y * ownHeight;
        bool taller = c.screen.y / c.screen.x > 1920.f / 1080.f;
        EXPECT_NEAR(scaler->referenceResolution.y, 1920 + inset + (taller ? c.expandValue : 0), 0.5);
        EXPECT_EQ(scaler->referenceResolution.x, 1080);
    }
}

TEST_F(SafeAreaTest, TheTopExpanderAndTheTopAnchorCountTheGameplayCanvasExtraHeight) {
    Start();
    engine::Node& grow = HeaderChild("Grow", 200);
    engine::Node& pinned = HeaderChild("Pinned", 100);
    pinned.rect.anchoredPosition = {0, -50};
    // The inset is taken as a share of the parent's height, so the layout must be known before the
    // adapters are enabled.
    scene.UpdateLayout();
    auto& expand = Adapter<SafeAreaExpand>(grow);
    auto& top = Adapter<UI_TopSafeArea>(pinned);
    // The adapter has already applied itself without this offset, so Apply is called by hand to
    // take it in.
    top._iOSWideScreenoffset = 30;
    top.Apply();
    // Top inset 120 of 2400 pixels: 5 % of the parent's 600 units.
    EXPECT_NEAR(grow.rect.sizeDelta.y, 200 + 30, 1e-3);
    // The anchor sits on the safe area's top edge, (2400 - 120) / 2400 = 0.95 of the height.
    EXPECT_NEAR(pinned.rect.anchorMax.y, 2280.f / 2400.f, 1e-5);
    EXPECT_NEAR(pinned.rect.anchoredPosition.y, -50 + 30, 1e-4);
    top.Apply();  // from the authored position each time
    EXPECT_NEAR(pinned.rect.anchoredPosition.y, -20, 1e-4);
    (void)expand;
}

TEST_F(SafeAreaTest, AScreensTopExpanderFollowsTheSafeAreaAFrameLaterAndOnlyWhileItsScreenIsOpen) {
    Start();
    engine::Node& grow = HeaderChild("Grow", 200);
    scene.UpdateLayout();
    // Added without the Adapter helper, because this one is driven by its screen's Activated and
    // Deactivated calls.
    auto& expand = grow.AddComponent<UI_TopSafeAreaExpand>();
    expand.safeAreaSystem = &system;
    expand.Activated();
    EXPECT_EQ(grow.rect.sizeDelta.y, 200);  // not before the next frame
    world->Frames(1);
    EXPECT_NEAR(grow.rect.sizeDelta.y, 230, 1e-3);  // 5 % of 600 under a 120-pixel notch
    scene.SetSafeAreaInsets({0, 90, 0, 240});
    system.ForceUpdateSafeArea();
    world->Frames(1);
    // The inset is now 240 of 2400 pixels, a tenth of 600 units, and 200 + 60 = 260 again starts
    // from the authored height and not from 230.
    EXPECT_NEAR(grow.rect.sizeDelta.y, 260, 1e-3);
    expand.Deactivated();
    scene.SetSafeAreaInsets({0, 90, 0, 0});
    system.ForceUpdateSafeArea();
    // One frame more than an update takes, so the unchanged 260 is not just an update still to
    // come; an open screen would have gone back to 200.
    world->Frames(2);
    EXPECT_NEAR(grow.rect.sizeDelta.y, 260, 1e-3);
}

// Each enabling multiplies the current scale by f, so two of them give 0.8 x 0.8 = 0.64. With a
// cap of 0.7 the first result is cut to 0.7 and the second is 0.7 x 0.8 = 0.56.
TEST_F(SafeAreaTest, TheScaleExpanderMultipliesAtEveryEnablingWithinItsCap) {
    // A 1080 x 2400 screen against a 1080 x 1920 reference: f = 0.8.
    struct Case {
        bool useMax, maxParent;
        float maxScale;
        float first, second;
    };
    for (Case c : {Case{false, false, 1, 0.8f, 0.64f}, Case{true, false, 0.7f, 0.7f, 0.56f},
                   Case{true, true, 5, 0.8f, 0.64f}}) {
        SCOPED_TRACE(c.maxScale);
        engine::Node& parent = canvas->AddChild("Parent");
        parent.rect.sizeDelta = {400, 300};
        engine::Node& node = parent.AddChild("Scaled");
        node.rect.sizeDelta = {400, 400};
        scene.UpdateLayout();
        // The settings must be complete before the first enabling, which is when the scale is
        // applied.
        node.SetActive(false);
        auto& scale = node.AddComponent<UIScaleExpand>();
        scale._useMaxScale = c.useMax;
        scale._maxParentHeight = c.maxParent;
        scale._maxScale = c.maxScale;
        scale._scaleOffsetParent = 0.1f;  // cap: 300 / 400 + 0.1 = 0.85
        node.SetActive(true);
        EXPECT_NEAR(node.rect.localScale.x, c.first, 1e-5);
        node.SetActive(false);
        node.SetActive(true);
        EXPECT_NEAR(node.rect.localScale.y, c.second, 1e-5);
        if (c.maxParent) {
            // The configured 5 has been replaced by the cap worked out from the parent's height.
            // At 0.85 it lies above 0.8 and so does not change the scale.
            EXPECT_NEAR(scale._maxScale, 0.85f, 1e-5);
        }
    }
}

TEST(CanvasLayerOverride, DeactivateGivesBackTheOrdersOfTheLastActivateEvenWhenTheyMatchTheListedOnes) {
    engine::FrameLoop loop;
    engine::Scene scene{loop};
    auto* a = scene.CreateCanvas("A", 3).GetComponent<engine::Canvas>();
    auto* b = scene.CreateCanvas("B", 7).GetComponent<engine::Canvas>();
    CanvasLayerOverride layers;
    layers.canvases = {{a, 40}, {b, 7}};
    layers.Activate();
    EXPECT_EQ(a->sortingOrder, 40);
    EXPECT_EQ(b->sortingOrder, 7);
    a->sortingOrder = 5;  // moved by someone else while raised
    layers.Deactivate();
    // Returns to the 3 found at activation, not to the 5 set in between.
    EXPECT_EQ(a->sortingOrder, 3);
    EXPECT_EQ(b->sortingOrder, 7);
    layers.Activate();
    layers.Activate();  // a second activation caches the raised orders
    layers.Deactivate();
    // The first Activate remembers 3 and sets 40, the second remembers that 40, and so the
    // original order is lost. Calls have to be paired to get it back.
    EXPECT_EQ(a->sortingOrder, 40);
}

TEST(SceneSafeArea, InsetsStayWithinTheScreenAcrossResizes) {
    engine::FrameLoop loop;
    engine::Scene scene{loop, nullptr, {1080, 2400}};
    scene.SetSafeAreaInsets({0, 90, 0, 120});
    EXPECT_EQ(scene.SafeArea(), (engine::Rect{0, 90, 1080, 2190}));
    scene.SetScreenSize({100, 150});
    // The insets need 90 + 120 = 210 pixels and the screen has 150. The height stops at 0 and does
    // not become -60, while the bottom edge stays at 90.
    EXPECT_EQ(scene.SafeArea(), (engine::Rect{0, 90, 100, 0}));
    EXPECT_EQ(scene.ScreenOrientation(), engine::Scene::Orientation::Portrait);
    scene.SetScreenSize({2400, 1080});
    EXPECT_EQ(scene.ScreenOrientation(), engine::Scene::Orientation::Landscape);
}

}  // namespace
}  // namespace kestro::testing
