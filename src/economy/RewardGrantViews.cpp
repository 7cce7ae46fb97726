/*
 * Builds the layer on which granted rewards animate and the chest popup that grants through it,
 * mostly by filling component pointers from the asset registry. The granter is wired first because
 * the popup takes its address; the test trigger reaches it through a shared event asset instead.
 * The layer stays inactive until its references are set, since the granter subscribes when it is
 * enabled. With the test grant on, a trigger on the same layer raises one grant and opens a chest
 * from that grant's completion callback.
 */
#include "economy/RewardGrantViews.h"

#include "economy/CurrencyGrant.h"
#include "economy/CurrencyIcons.h"
#include "economy/EconomyContent.h"
#include "economy/HomeArrivalTestTrigger.h"
#include "economy/ItemEntryArrayVariable.h"
#include "economy/ResourcesCollectionHandler.h"
#include "economy/ResourcesPositionsReference.h"
#include "economy/UI_AnimatedRewardGranter.h"
#include "economy/UI_ChestOpeningAnimationKestro.h"
#include "engine/scene/Canvas.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/FoundationContent.h"
#include "foundation/Localization.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/UIContent.h"
#include "monetisation/MonetisationContent.h"
#include "monetisation/RewardedAdsHandler.h"
#include "shell/HomeModeContent.h"
#include "shell/ShellContent.h"
#include "shell/ShellWidgets.h"

namespace kestro {

namespace {

// Raises the test grant once, a moment after the home screen first shows, so that its bar is there to
// count; once it has landed, a chest of the configured chest rewards opens.
class TestGrantTrigger : public HomeArrivalTestTrigger {
  public:
    Required<RewardGrantRequestEvent> _request{"_request"};
    Required<IntVariable> _record{"_record"};
    Required<ChestOpenEvent> _chestOpen{"_chestOpen"};
    Required<Kestro::ItemEntryArrayVariable> _chestRewards{"_chestRewards"};

  private:
    void Raise() override {
        RewardGrantRequest request;
        request.rewards = {{economy_items::Coins, 50}, {economy_items::Dice, 5}};
        request.source = "test_grant";
        // The granter refuses a request that has no record: it then credits nothing and does not
        // run onGranted, so the chest below would not open.
        request.record = _record;
        // Runs after the last line has landed, which can be after this component is gone. The weak
        // watch is tested first because the members used below are reached through `this`.
        request.onGranted = [this, alive = Life().Watch()] {
            if (alive.expired()) return;
            ChestData chest;
            // The configured rewards are read here, when the chest opens, and not when the grant
            // is raised, so a value that changes while the lines are in flight is the one the
            // chest gets.
            for (const Kestro::ItemEntry& line : _chestRewards->Value().ItemsEntries)
                chest.items.emplace_back(line.item, line.amount, line.id);
            chest.source = "test_grant";
            _chestOpen->Invoke(chest);
        };
        _request->Invoke(request);
    }
};

// The chest keeps the address of a granter the caller has already built, so the granter must live
// as long as the chest uses it. The popup's node is activated at the very end, with its references
// and buttons in place.
void BuildChestPopup(engine::Node& canvas, AssetRegistry& registry, UI_AnimatedRewardGranter& granter) {
    auto& ui = registry.Get<UISystem>(assets::UISystem);
    auto& state = registry.Get<UIStatePopup>(economy_assets::ChestPopupState);
    state._system = &ui;
    auto& chest = AddScreen<UI_ChestOpeningAnimationKestro>(
        canvas, "ChestPopup", ui, {&state}, registry.Find<TransitionBase>(assets::HomeTransition));
    auto* localization = registry.Find<LocalizationSystem>(assets::Localization);
    auto& icons = registry.Get<CurrencyIcons>(economy_assets::CurrencyIcons);
    chest._onChestOpen = &registry.Get<ChestOpenEvent>(economy_assets::ChestOpen);
    chest._granter = &granter;
    chest._items = &registry.Get<Items>(economy_assets::Items);
    chest._rewardedAds = registry.Find<RewardedAdsHandler>(assets::RewardedAdsHandler);
    chest._linesGranted = &registry.Get<IntVariable>(economy_assets::ChestLinesGranted);
    chest._icons = &icons;
    chest._localizationSystem = localization;
    chest._kestroSkipAnimationsEnabled =
        &registry.Get<BoolVariable_Configurable>(home_assets::SkipAnimationsEnabled);

    engine::Node& content = *chest.content;
    shell::AddPanel(content, "Shade", {0, 0, 0, 0.65f}).raycastTarget = true;
    engine::Node& panel = content.AddChild("Panel");
    panel.rect.sizeDelta = {900, 900};
    panel.AddComponent<engine::Image>().color = {0.16f, 0.2f, 0.3f, 1};
    shell::Localize(shell::AddLabel(content, "Title", "", 330, 80, true, {1, 0.84f, 0.3f, 1}), localization,
                    "chest_title", TextCase::UPPERCASE);

    engine::Node& box = content.AddChild("Chest");
    box.rect.sizeDelta = {300, 300};
    box.rect.anchoredPosition = {0, 40};
    box.AddComponent<engine::Image>().sprite = icons.chest;
    chest._chest = &box;
    engine::Node& items = content.AddChild("Items");
    items.rect.sizeDelta = {800, 200};
    items.rect.anchoredPosition = {0, 60};
    chest._itemsContainer = &items;

    // Makes a button that calls a member function of the chest: a component on the button's own
    // node stores the chest's address and the pointer to member. The node is returned so that the
    // chest can keep its address.
    auto addButton = [&](const char* name, const char* key, engine::Vec2 at, engine::Color color,
                         void (UI_ChestOpeningAnimation::*press)()) -> engine::Node& {
        engine::Button& b = shell::AddButton(content, name, "", at, {340, 120}, color);
        shell::Localize(shell::ButtonLabel(b), localization, key);
        auto& action = b.GetNode().AddComponent<UI_ChestButton>();
        action.chest = &chest;
        action.press = press;
        // The buttons start hidden, so a new one shows nothing until its node is activated.
        b.GetNode().SetActive(false);
        return b.GetNode();
    };
    chest._doubleButton = &addButton("DoubleButton", "double", {0, -200}, {0.85f, 0.55f, 0.1f, 1},
                                     &UI_ChestOpeningAnimation::OnDouble);
    chest._collectButton = &addButton("CollectButton", "collect", {0, -350}, {0.2f, 0.62f, 0.32f, 1},
                                      &UI_ChestOpeningAnimation::OnCollect);
    // At y -300 this is 100 units from Double (-200) and 50 from Collect (-350), both less than
    // the 120 units of height. It therefore overlaps each of them and is not laid out to be shown
    // beside them.
    chest._skipButton = &addButton("ChestSkipButton", "chest_skip", {0, -300}, {0, 0, 0, 0.55f},
                                   &UI_ChestOpeningAnimation::OnSkip);
    chest.GetNode().SetActive(true);
}

}  // namespace

void BuildRewardGrantViews(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry,
                           bool testGrant) {
    engine::Node& chestCanvas = scene.CreateCanvas("ChestCanvas", 50);
    roots.push_back(&chestCanvas);
    // Above the chest and the bar, below the fly-ins' particles.
    engine::Node& layer = scene.CreateCanvas("RewardGrantCanvas", 57);
    roots.push_back(&layer);
    // Off while the granter is wired: its OnEnable subscribes only if the request event is already
    // set, so enabling the layer earlier would leave requests unheard.
    layer.SetActive(false);
    // Stretched over the layer so that its centre is the screen's centre. The granter starts its
    // fly-ins from that centre and parents its icons to this node.
    engine::Node& origin = layer.AddChild("GrantOrigin");
    origin.rect.Stretch();
    auto& granter = layer.AddComponent<UI_AnimatedRewardGranter>();
    granter._resourcesCollectionHandler =
        &registry.Get<ResourcesCollectionHandler>(economy_assets::ResourcesCollectionHandler);
    granter._globalInputBlocker = registry.Find<ProcessesVariable>(assets::Processes);
    granter._resourcesPositionsReference =
        &registry.Get<ResourcesPositionsReference>(economy_assets::ResourcesPositions);
    granter._items = &registry.Get<Items>(economy_assets::Items);
    granter._currencyGrant = &registry.Get<CurrencyGrant>(economy_assets::CurrencyGrant);
    granter._icons = &registry.Get<CurrencyIcons>(economy_assets::CurrencyIcons);
    granter._onGrantRequest = &registry.Get<RewardGrantRequestEvent>(economy_assets::RewardGrantRequest);
    granter._localizationSystem = registry.Find<LocalizationSystem>(assets::Localization);
    granter._origin = &origin;
    if (testGrant) {
        auto& trigger = layer.AddComponent<TestGrantTrigger>();
        trigger._uiSystem = &registry.Get<UISystem>(assets::UISystem);
        trigger._homeState = &registry.Get<UIState>(assets::HomeState);
        trigger._request = &registry.Get<RewardGrantRequestEvent>(economy_assets::RewardGrantRequest);
        // A different variable from the chest's ChestLinesGranted, so lines credited by the test
        // grant and by the chest are counted apart.
        trigger._record = &registry.Get<IntVariable>(economy_assets::TestGrantLinesGranted);
        trigger._chestOpen = &registry.Get<ChestOpenEvent>(economy_assets::ChestOpen);
        trigger._chestRewards = &registry.Get<Kestro::ItemEntryArrayVariable>(economy_assets::ChestRewards);
    }
    layer.SetActive(true);

    BuildChestPopup(chestCanvas, registry, granter);
}

}  // namespace kestro
