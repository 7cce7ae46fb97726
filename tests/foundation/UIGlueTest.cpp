/*
 * Tests small components that tie UI states to input and shared assets: a fader that follows the
 * states, a link button, a screen opened by an event, a button held back by a counter, key events
 * and a version label. Each test creates the assets it needs in the registry, puts the component
 * on a node under one canvas and assigns its fields. It then changes the state or raises the input
 * and checks the focus, the component or what was recorded.
 */
#include <gtest/gtest.h>

#include "engine/UrlLauncher.h"
#include "engine/scene/Canvas.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/KeyPressEvents.h"
#include "foundation/UIBehaviour_Event.h"
#include "foundation/UIStateBasedObjectEnabler.h"
#include "foundation/UITestWorld.h"
#include "foundation/UI_DynamicLinkButton.h"
#include "foundation/UI_InputBlockedButton.h"
#include "foundation/UI_LocalizedTextBase.h"
#include "foundation/UrlOpener.h"

namespace kestro::testing {
namespace {

class UIGlueTest : public UITest {
  protected:
    UIGlueTest() { canvas = &scene.CreateCanvas("MainCanvas"); }
    engine::Node* canvas = nullptr;
};

TEST_F(UIGlueTest, StateBasedFaderFollowsItsStatesOnlyWhenTheyChangeSides) {
    struct Case {
        bool inverse, checkPopups;
        std::vector<UIStateBase*> steps;
        std::vector<bool> shown;  // after each step
    };
    // Only Home is listed in each case. With popups unchecked, PopupA over Home changes nothing;
    // with them checked it hides the content until Home returns. Inverse swaps the sides, so Shop
    // and Settings both show it.
    const Case cases[] = {
        {false, false, {home, popupA, shop, home}, {true, true, false, true}},
        {true, false, {home, popupA, shop, settings}, {false, false, true, true}},
        {false, true, {home, popupA, home}, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inverse) + std::to_string(c.checkPopups));
        engine::Node& node = canvas->AddChild("Fader");
        // The node is off while the fields are set, so the fader is complete when it first becomes
        // active.
        node.SetActive(false);
        auto& group = node.AddComponent<engine::CanvasGroup>();
        group.alpha = 0;  // authored hidden, as _isActivated starts false
        group.blocksRaycasts = false;
        auto& fader = node.AddComponent<UIStateBasedObjectEnabler>();
        fader._content = &group;
        fader._states = {home};
        fader._inverse = c.inverse;
        fader._checkPopups = c.checkPopups;
        fader._fadeDuration = 0.1f;
        node.SetActive(true);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            auto before = fader._fadeTween;
            bool wasShown = fader._isActivated;
            c.steps[i]->Activate();
            // Twice the fade's 0.1 s, so the alpha has settled before the checks.
            world->Advance(0.2);
            EXPECT_EQ(fader._isActivated, c.shown[i]) << "step " << i;
            EXPECT_EQ(group.blocksRaycasts, c.shown[i]) << "step " << i;
            // Staying on one side must keep the same tween, as from Shop to Settings in the
            // inverse case. The first step is exempt: the inverse fader starts hidden and Home
            // leaves it hidden.
            if (wasShown == c.shown[i] && i > 0) {
                EXPECT_EQ(fader._fadeTween, before) << "no second fade";
            }
        }
        EXPECT_EQ(group.alpha, c.shown.back() ? 1.0f : 0.0f);
        // Otherwise this fader could go on following the states of the next case.
        scene.Destroy(node);
        world->Frames(1);
    }
}

TEST_F(UIGlueTest, DynamicLinkOpensOnlyAbsoluteHttpsAddresses) {
    engine::RecordingUrlLauncher launcher;
    auto& opener = registry.Create<UrlOpener>("UrlOpener");
    opener.launcher = &launcher;
    auto& endpoints = registry.Create<EndpointsConfigVariable>("EndpointsConfig");
    auto& link = canvas->AddChild("Privacy").AddComponent<UI_DynamicLinkButton>();
    link._endpointsConfig = &endpoints;
    link._urlOpener = &opener;
    // The scheme is accepted in lower case only and a host must follow it; user names, spaces and
    // line breaks are refused too.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/privacy", true},
        {"HTTPS://example.org", false},
        {"http://example.org/privacy", false},
        {"file:///etc/passwd", false},
        {"/privacy", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@evil.example/", false},
        {"https://exa mple.org", false},
        {"", false},
        {"javascript:alert(1)", false},
        {"https://example.org/\n--x", false},
    };
    for (auto [url, opens] : cases) {
        SCOPED_TRACE(url);
        // The address is read when the link is opened, so changing the asset after wiring is
        // enough.
        endpoints.MutableValue().privacyPolicyURL = url;
        size_t before = launcher.opened.size();
        EXPECT_EQ(link.OpenLink(), opens);
        EXPECT_EQ(launcher.opened.size(), before + (opens ? 1 : 0));
    }
    EXPECT_TRUE(world->Logged("Refused to open the link \"http://example.org/privacy\"", "UI"));
}

TEST_F(UIGlueTest, EventBehaviourOpensItsFirstStateWhenRaised) {
    auto& open = registry.Create<SimpleEvent>("OpenShop");
    // The screen is given two states, and the event opens the first, Shop.
    auto& b = AddScreen<UIBehaviour_Event>(*canvas, "Shop", *ui, {shop, settings}, nullptr);
    b._activate = &open;
    b.GetNode().SetActive(true);
    open.Invoke();
    EXPECT_EQ(Focus(), "Shop");
    EXPECT_TRUE(b.IsOpen());
    b.GetNode().SetActive(false);
    // Moves the focus off Shop, so a listener that still reacted would show up in the check below.
    home->Activate();
    open.Invoke();  // no longer listening
    EXPECT_EQ(Focus(), "Home");
}

TEST_F(UIGlueTest, InputBlockedButtonWaitsForTheCounterToReachZero) {
    auto& blocked = registry.Create<IntVariable>("InputBlocked");
    engine::Node& node = canvas->AddChild("Play");
    auto& button = node.AddComponent<engine::Button>();
    auto& guard = node.AddComponent<UI_InputBlockedButton>();
    guard._state = shop;
    guard._inputBlocked = &blocked;
    // While the counter is 1 the press has no effect and Focus() reports "null"; at 0 the same
    // button opens Shop.
    blocked.SetValue(1);
    button.Press();
    EXPECT_EQ(Focus(), "null");
    blocked.SetValue(0);
    button.Press();
    EXPECT_EQ(Focus(), "Shop");
}

TEST_F(UIGlueTest, KeysRaiseTheirEventsAndTheVersionLabelHasNoSpace) {
    auto& escape = registry.Create<SimpleEvent>("OnEscape");
    int raised = 0;
    auto sub = escape.Subscribe([&] { ++raised; });
    canvas->AddComponent<KeyPressEvents>()._keys = {{engine::Key::Escape, &escape}};
    auto& version = canvas->AddChild("Version");
    version.AddComponent<engine::Text>();
    // The version is assigned after the component is added, so the label text has to be written
    // later than that.
    version.AddComponent<UI_VersionText>().appVersion = "2.7.1";
    scene.Input().PressKey(engine::Key::Escape);
    world->Frames(3);  // down for one frame only
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(version.GetComponent<engine::Text>()->text(), "v2.7.1");
}

}  // namespace
}  // namespace kestro::testing
