// The "ads are back" popup's run: it ends however the popup closes (its close, the back key, the shop
// opened from it closing, the popup's own teardown), so that the interstitial's caller always goes on.
#include <gtest/gtest.h>

#include "engine/scene/Selectable.h"
#include "foundation/UIContent.h"
#include "foundation/UITestWorld.h"
#include "monetisation/UI_AdsAreBackPopupBehaviour.h"

namespace kestro::testing {
namespace {

// Stands in for the shop: raises `_onCloseShop` when the shop's state leaves the navigation, however it
// was closed, on the next frame.
class UI_ShopClosedSignal : public engine::Component {
  public:
    Required<UISystem> _uiSystem{"_uiSystem"};
    Required<UIStateBase> _shopState{"_shopState"};
    Required<SimpleEvent> _onCloseShop{"_onCloseShop"};

    void OnEnable() override {
        // Seeded from the navigation as it stands, so a shop already open when this is enabled
        // still counts as closing when it leaves.
        shopOpen_ = _uiSystem->ContainsState(_shopState);
        stateSub_ = _uiSystem->onStateChanged.Add([this](UIStateBase*, bool) {
            const bool open = _uiSystem->ContainsState(_shopState);
            // Only the step from open to closed raises the event. A change of some other state
            // leaves both flags equal and passes through.
            if (shopOpen_ && !open) {
                // The callback captures the event's pointer, not `this`, so running it touches no
                // member of the component.
                SimpleEvent* closed = _onCloseShop;
                GetScene()->Loop().NextFrame([closed] { closed->Invoke(); }, &Life());
            }
            shopOpen_ = open;
        });
    }
    // The handler captures `this`, so it goes when the component is disabled. Enabling again
    // subscribes anew and rereads the state.
    void OnDisable() override { stateSub_.Reset(); }
    bool WantsUpdate() const override { return false; }

  private:
    Subscription stateSub_;
    bool shopOpen_ = false;
};

class AdsAreBackPopupTest : public UITest {
  protected:
    AwaitablePromise& promise = registry.Create<AwaitablePromise>("ShowAdsAreBackPopup");
    SimpleEvent& closeShop = registry.Create<SimpleEvent>("OnCloseShop");
    UIStatePopup& popupState = State<UIStatePopup>("AdsAreBack");
    UIStatePopup& shopPopup = State<UIStatePopup>("ShopPopup");
    engine::Node& canvas = scene.CreateCanvas("Canvas");
    UI_AdsAreBackPopupBehaviour* popup = nullptr;
    engine::Button* shopButton = nullptr;
    // Declared last and so destroyed first, before the references and pointers above go.
    std::unique_ptr<engine::Task<void>> run;

    AdsAreBackPopupTest() {
        registry.EnableAll();
        home->Activate();
        popup =
            &AddScreen<UI_AdsAreBackPopupBehaviour>(canvas, "AdsAreBackPopup", *ui, {&popupState}, nullptr);
        popup->_onShowAdsAReBackPopup = &promise;
        popup->_onCloseShop = &closeShop;
        engine::Node& button = popup->content->AddChild("Shop");
        shopButton = &button.AddComponent<engine::Button>();
        auto& open = button.AddComponent<UI_AdsAreBackPopupOpenShopButton>();
        open._shopState = &shopPopup;
        // The button, the popup and the signal share this one event. That is how the popup learns
        // that a shop it did not close itself has gone.
        open._onCloseShop = &closeShop;
        open._popup = popup;
        popup->GetNode().SetActive(true);
        engine::Node& signalNode = canvas.AddChild("Signal");
        // The node is off while the component is added and wired, because OnEnable reads
        // `_uiSystem` and `_shopState` at once.
        signalNode.SetActive(false);
        auto& signal = signalNode.AddComponent<UI_ShopClosedSignal>();
        signal._uiSystem = ui;
        signal._shopState = &shopPopup;
        signal._onCloseShop = &closeShop;
        signalNode.SetActive(true);
        world->Frames(1);
    }
    void Open() {
        // Taking the promise's task is what opens the popup. Each call replaces the task of the
        // run before.
        run = std::make_unique<engine::Task<void>>(promise.Get());
        world->Frames(2);
        ASSERT_TRUE(popup->IsOpen());
        ASSERT_FALSE(run->IsDone());
    }
};

TEST_F(AdsAreBackPopupTest, TheRunEndsHoweverThePopupCloses) {
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    // The cases share one fixture and run in turn, so the checks at the end of a case also prove
    // that the next Open() starts from a closed popup and shop.
    const Case cases[] = {
        {"its close (a back move)", [this] { ui->OnBack(); }},
        {"the shop opened from it, closed by back",
         [this] {
             shopButton->Press();
             world->Frames(2);
             EXPECT_FALSE(run->IsDone()) << "the shop is open: the run waits for it";
             ui->OnBack();
         }},
        {"all popups cleared at once", [this] { ui->ClearAllPopups(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        c.close();
        // Leaves room for the frame by which the signal delays `_onCloseShop`, and for the popup
        // to react to it.
        world->Frames(3);
        EXPECT_TRUE(run->IsDone());
        EXPECT_FALSE(popup->IsOpen());
        EXPECT_FALSE(popup->_adsAreBackBehaviourInProgress);
        EXPECT_FALSE(ui->ContainsState(&popupState));
        EXPECT_FALSE(ui->ContainsState(&shopPopup));
    }
}

TEST_F(AdsAreBackPopupTest, ADisabledPopupLetsItsWaiterGoOn) {
    Open();
    // Nothing moves in the navigation here: the run has to be ended by the popup's own teardown.
    popup->GetNode().SetActive(false);
    world->Frames(2);
    EXPECT_TRUE(run->IsDone());
    EXPECT_FALSE(promise.IsInitialized()) << "a disabled popup offers nothing";
}

}  // namespace
}  // namespace kestro::testing
