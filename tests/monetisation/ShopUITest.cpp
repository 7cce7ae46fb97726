/*
 * Checks two pieces of shop UI: the button that closes the shop and may offer free dice, and the
 * popup for running out of dice. The first part stacks a shop state over another state, presses
 * the button, and reads the focus, the number of popups raised and the flag that leaves the offer
 * for the home screen. The second opens its popup through an event and reads the analytics sent
 * when it is shown and closed.
 */
#include <gtest/gtest.h>

#include "engine/scene/Selectable.h"
#include "foundation/UITestWorld.h"
#include "monetisation/AdPackHandler.h"
#include "monetisation/UI_CloseShopButton.h"
#include "monetisation/UI_OutOfDicePopup.h"

namespace kestro::testing {
namespace {

class CloseShopButtonTest : public UITest {
  protected:
    BoolVariable& offer = registry.Create<BoolVariable>("FreeDiceOnCloseShopActive");
    BoolVariable& adPackActive = registry.Create<BoolVariable>("AdPackActive");
    BoolVariable& due = registry.Create<BoolVariable>("WillShowFreeDicePopup");
    DateTimeListVariable& watched = registry.Create<DateTimeListVariable>("AdsWatched");
    IntVariable& limit = registry.Create<IntVariable>("AdPackLimit");
    IntVariable& cooldown = registry.Create<IntVariable>("AdPackCooldown");
    AdPackHandler& adPack = registry.Create<AdPackHandler>("AdPackHandler");
    engine::Node& canvas = scene.CreateCanvas("Canvas");
    UI_CloseShopButton* button = nullptr;
    // Counts calls to the button's popup callback, which stands in for opening the free dice
    // popup.
    int raised = 0;

    CloseShopButtonTest() {
        registry.EnableAll();
        adPack._adsWatched = &watched;
        adPack._adPackLimit = &limit;
        adPack._adPackCooldown = &cooldown;
        // The list of watched ads stays empty throughout, so the limit alone decides: 1 allows a
        // watch and 0 allows none.
        cooldown.SetValue(24);
        engine::Node& node = canvas.AddChild("Close");
        node.AddComponent<engine::Button>();
        button = &node.AddComponent<UI_CloseShopButton>();
        button->_uiSystem = ui;
        button->_freeDiceOnCloseShopActive = &offer;
        button->_adPackActive = &adPackActive;
        button->_adPackHandler = &adPack;
        button->_willShowFreeDicePopup = &due;
        button->_homeState = home;
        // Settings is the state where the offer is postponed in the same way as on the home
        // screen.
        button->_excludedStates = {settings};
        button->_showFreeDicePopup = [this] { ++raised; };
    }
};

TEST_F(CloseShopButtonTest, OffersFreeDiceAtOnceOrLeavesItForTheHomeScreen) {
    struct Case {
        const char* name;
        bool offer, adPackActive;
        int limit;
        // The state under the shop, which gets the focus back when the shop closes.
        UIStateBase* below;
        bool shopIsPopup;
        int raised;
        // True when the offer is kept for the home screen. No row has both a raised popup and this
        // flag, so one offer is not made twice.
        bool dueAfter;
    };
    // The limit matters while the ad pack is active: limit 0 with the pack off still raises the
    // popup, but limit 0 with the pack on raises nothing and leaves nothing due.
    const Case cases[] = {
        {"offer off", false, false, 1, settings, false, 0, false},
        {"ad pack off: offered on another screen", true, false, 0, popupA, true, 1, false},
        {"ad pack allows a watch", true, true, 1, popupA, true, 1, false},
        {"ad pack window full", true, true, 0, popupA, true, 0, false},
        {"home screen keeps it for arrival", true, false, 1, home, false, 0, true},
        {"excluded screen keeps it", true, false, 1, settings, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raised = 0;
        due.SetValue(false);
        offer.SetValue(c.offer);
        adPackActive.SetValue(c.adPackActive);
        limit.SetValue(c.limit);
        ui->Reset();
        ui->Initialize();
        world->Frames(1);
        // A screen can be activated by itself, while a popup needs a screen beneath it, so home
        // goes first in that case.
        if (IsScreen(c.below)) {
            c.below->Activate();
        } else {
            home->Activate();
            c.below->Activate();
        }
        // popupB plays the shop when it is a popup: the button closes the state on top, whichever
        // kind it is.
        UIStateBase* shopState = c.shopIsPopup ? popupB : shop;
        shopState->Activate();
        button->OnButtonClick();
        EXPECT_EQ(Focus(), c.below->name);
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(due.Value(), c.dueAfter);
    }
}

class OutOfDicePopupTest : public UITest {
  protected:
    SimpleEvent& open = registry.Create<SimpleEvent>("OpenOutOfDicePopup");
    engine::Node& canvas = scene.CreateCanvas("Canvas");
};

TEST_F(OutOfDicePopupTest, OpensOnTheEventAndReportsShownAndClosed) {
    auto& popup = AddScreen<UI_OutOfDicePopup>(canvas, "OutOfDice", *ui, {popupA}, nullptr);
    // Assigned before the node is activated below; the node's active state governs whether the
    // popup listens.
    popup._onOpenOufOfDicePopup = &open;
    popup.GetNode().SetActive(true);
    home->Activate();
    world->Frames(1);

    // Collects the action values in the order they were sent, so the comparisons below also catch
    // a duplicate or a swapped pair.
    auto actions = [this] {
        std::vector<std::string> out;
        for (auto* e : analytics.Named("out_of_rolls_popup"))
            if (auto* a = e->Find("action")) out.push_back(std::get<std::string>(*a));
        return out;
    };
    open.Invoke();
    EXPECT_EQ(Focus(), "PopupA");
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_EQ(actions(), std::vector<std::string>{"pop-up shown"});
    ui->OnBack();
    world->Frames(2);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(actions(), (std::vector<std::string>{"pop-up shown", "pop-up closed"}));

    popup.GetNode().SetActive(false);  // no longer listening
    open.Invoke();
    // The event no longer opens anything, so the focus stays on the screen that the back step
    // returned to.
    EXPECT_EQ(Focus(), "Home");
}

}  // namespace
}  // namespace kestro::testing
