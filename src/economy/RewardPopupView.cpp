/*
 * Assembles the reward popup in code: one reward slot, a Collect and a Double button, and the
 * pointers that tie them to the popup, the ads and the currency grant. The same slot goes to the
 * view, to Collect and to Double, so all three work on one object. Double also holds Collect's
 * component, which therefore has to be built first. The optional test trigger raises the same
 * event the popup is wired to, and the canvas is switched on last.
 */
#include "economy/RewardPopupView.h"

#include "economy/CurrencyGrant.h"
#include "economy/CurrencyIcons.h"
#include "economy/EconomyContent.h"
#include "economy/HomeArrivalTestTrigger.h"
#include "economy/ResourcesCollectionHandler.h"
#include "economy/RewardReceiveData.h"
#include "economy/UI_CollectDoubleRewardButton.h"
#include "economy/UI_CollectRewardResourcesButton.h"
#include "economy/UI_ItemContainer.h"
#include "economy/UI_RewardsCollectBehaviour.h"
#include "economy/UI_RewardsView.h"
#include "foundation/AnalyticsEventsHandler.h"
#include "foundation/FoundationContent.h"
#include "foundation/GameContext.h"
#include "foundation/Localization.h"
#include "foundation/UIContent.h"
#include "monetisation/AdsSystem.h"
#include "monetisation/MonetisationContent.h"
#include "monetisation/RewardedAdsHandler.h"
#include "shell/ProgressContent.h"
#include "shell/ShellContent.h"
#include "shell/ShellWidgets.h"

namespace kestro {

namespace {

// Requests the test reward a moment after home first shows, unless an earlier run collected it: a run
// cut short before the pay-out finds it there again.
class TestRewardPopupTrigger : public HomeArrivalTestTrigger {
  public:
    Required<RewardsReceiveEvent> _request{"_request"};
    Required<IntVariable> _record{"_record"};

  private:
    void Raise() override {
        // The same record travels with the request below, so the credits counted for this reward
        // decide whether it is asked for again: at 0 it is, at 1 or more it is not.
        if (_record->Value() > 0) return;
        RewardReceiveData request;
        request.rewards = {{economy_items::Coins, 10}};
        request.type = "test_reward";
        request.record = _record;
        // Captures the record's pointer and not `this`, so the callback does not depend on the
        // trigger still existing when the player collects. The record also supplies the context
        // for the log.
        request.onCollect = [record = _record.get()] {
            record->Context().logging.Kestro().Log("test reward popup closed", LogSeverity::Info);
        };
        _request->Invoke(request);
    }
};

}  // namespace

void BuildRewardPopup(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry,
                      bool testRewardPopup) {
    // Above the chest, below the granter's icons and the fly-ins' particles.
    engine::Node& canvas = scene.CreateCanvas("RewardPopupCanvas", 52);
    roots.push_back(&canvas);
    // Wired while inactive: the components enable with every reference set.
    canvas.SetActive(false);
    auto& ui = registry.Get<UISystem>(assets::UISystem);
    auto& state = registry.Get<UIStatePopup>(economy_assets::RewardPopupState);
    state._system = &ui;
    auto& popup = AddScreen<UI_RewardsCollectBehaviour>(
        canvas, "RewardPopup", ui, {&state}, registry.Find<TransitionBase>(assets::HomeTransition));
    auto* localization = registry.Find<LocalizationSystem>(assets::Localization);
    auto& icons = registry.Get<CurrencyIcons>(economy_assets::CurrencyIcons);
    auto& items = registry.Get<Items>(economy_assets::Items);
    auto& adsSystem = registry.Get<AdsSystem>(assets::AdsSystem);
    popup._analyticsEventsHandler =
        registry.Find<AnalyticsEventsHandler>(progress_assets::AnalyticsEventsHandler);
    popup._adsSystem = &adsSystem;
    popup._onRewardsReceived = &registry.Get<RewardsReceiveEvent>(economy_assets::RewardsReceive);
    popup._slotsGranted = &registry.Get<IntVariable>(economy_assets::RewardPopupSlotsGranted);

    engine::Node& content = *popup.content;
    shell::AddPanel(content, "Shade", {0, 0, 0, 0.65f}).raycastTarget = true;
    engine::Node& panel = content.AddChild("Panel");
    panel.rect.sizeDelta = {900, 1000};
    panel.AddComponent<engine::Image>().color = {0.16f, 0.2f, 0.3f, 1};
    shell::Localize(shell::AddLabel(content, "Title", "", 380, 80, true, {1, 0.84f, 0.3f, 1}), localization,
                    "reward_popup_title", TextCase::UPPERCASE);

    engine::Node& slotNode = content.AddChild("RewardSlot");
    slotNode.rect.sizeDelta = {220, 220};
    slotNode.rect.anchoredPosition = {0, 160};
    engine::Node& holder = slotNode.AddChild("ItemHolder");
    holder.rect.Stretch();
    engine::Text& amount = shell::AddLabel(slotNode, "Amount", "", -150, 70, true);
    auto& slot = slotNode.AddComponent<Kestro::UI_ItemContainer>();
    slot._itemHolder = &holder;
    slot._textAmount = &amount;
    slot._items = &items;
    slot._icons = &icons;

    // Both buttons sit under one node, so a single SetActive(false) hides them together, whichever
    // was pressed.
    engine::Node& buttons = content.AddChild("CollectButtons");
    buttons.rect.Stretch();
    engine::Button& doubleButton =
        shell::AddButton(buttons, "DoubleButton", "", {0, -210}, {360, 120}, {0.85f, 0.55f, 0.1f, 1});
    shell::Localize(shell::ButtonLabel(doubleButton), localization, "double");
    engine::Button& collectButton =
        shell::AddButton(buttons, "CollectButton", "", {0, -360}, {360, 120}, {0.2f, 0.62f, 0.32f, 1});
    shell::Localize(shell::ButtonLabel(collectButton), localization, "collect");

    auto& collect = collectButton.GetNode().AddComponent<Kestro::UI_CollectRewardResourcesButton>();
    // Keep this list in step with Double's _itemContainers below; a slot in only one of them would
    // be known to one button and not to the other.
    collect._resourceRewards = {&slot};
    collect._rewardsCollectBehaviour = &popup;
    collect._items = &items;
    collect._currencyGrant = &registry.Get<CurrencyGrant>(economy_assets::CurrencyGrant);
    collect._resourcesCollectionHandler =
        &registry.Get<ResourcesCollectionHandler>(economy_assets::ResourcesCollectionHandler);
    // `buttons` is itself a reference, so capturing it by reference binds to the node and not to a
    // local of this function. The callback stays valid after the return for as long as the node
    // exists; the same holds for `popup` below and for Double's callback.
    collect._onWaitForRewards = [&buttons] { buttons.SetActive(false); };
    // Closing is tied to the end of the collection and not to the press: the buttons disappear
    // first, and the popup stays open until the collect component reports that its rewards are in.
    collect._onAllRewardsCollected = [&popup] { popup.Close(); };

    auto& doubling = doubleButton.GetNode().AddComponent<Kestro::UI_CollectDoubleRewardButton>();
    doubling._adsSystem = &adsSystem;
    doubling._rewardedAdsHandler = &registry.Get<RewardedAdsHandler>(assets::RewardedAdsHandler);
    doubling._collectRewardResourcesButton = &collect;
    doubling._itemContainers = {&slot};
    doubling._collectButtons = &buttons;
    doubling._rewardsCollectBehaviour = &popup;
    doubling._onAdStarted = [&buttons] { buttons.SetActive(false); };

    auto& view = content.AddComponent<Kestro::UI_RewardsView>();
    view._rewardsCollectBehaviour = &popup;
    view._resourceReward = &slot;
    view._collectButtons = &buttons;

    if (testRewardPopup) {
        auto& trigger = canvas.AddComponent<TestRewardPopupTrigger>();
        trigger._uiSystem = &ui;
        trigger._homeState = &registry.Get<UIState>(assets::HomeState);
        // Taken from the popup, not looked up again, so that the trigger cannot end up raising a
        // different event from the one the popup holds.
        trigger._request = popup._onRewardsReceived;
        trigger._record = &registry.Get<IntVariable>(economy_assets::TestRewardPopupGranted);
    }
    // The popup's node is switched on while its canvas is still off, so the canvas line below is
    // what enables the components. References set after that line would come too late for code
    // that runs on enable.
    popup.GetNode().SetActive(true);
    canvas.SetActive(true);
}

}  // namespace kestro
