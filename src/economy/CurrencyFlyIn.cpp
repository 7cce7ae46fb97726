/*
 * Assembles the canvas on which collected dice and coins fly. BuildCurrencyFlyIn creates the
 * canvas inactive, has AddFlyIn hang a particle node with its collect animation under it for dice
 * and then for coins, puts the shop's component on the canvas itself and switches the whole on
 * last. Both animations and the shop component are given the same VisibleCurrencyHandler, and that
 * is where they meet. Everything else they need is looked up in the registry by key.
 */
#include "economy/CurrencyFlyIn.h"

#include "economy/CurrencyIcons.h"
#include "economy/EconomyContent.h"
#include "economy/KestroResource.h"
#include "economy/ResourcesPositionsReference.h"
#include "economy/UI_CurrencyCollectAnimation.h"
#include "economy/UI_VisibleShopCurrencies.h"
#include "economy/VisibleCurrencyHandler.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/FoundationContent.h"
#include "foundation/ProcessesVariable.h"
#include "foundation/UIContent.h"
#include "match/ui/MatchScreenContent.h"
#include "monetisation/MonetisationContent.h"
#include "shell/HomeModeContent.h"
#include "shell/SkipFlowEvent.h"

namespace kestro {

namespace {
// The processes during which a flight still offers the skip control (the control sits above them).
// The animated granter's hold is not one of them: its input block must last until its last line lands,
// and a skip would free the screen in the middle of the grant.
const std::vector<SkippableProcessData> kSkippable = {
    {"claiming_resources", {0, 0}},
};

// `currency`, `event` and `icon` have to belong together: the coins event paired with the dice
// icon would send dice flying for a coin reward.
void AddFlyIn(engine::Node& layer, AssetRegistry& registry, const char* currency, const char* event,
              const std::shared_ptr<engine::Sprite>& icon, const char* name) {
    engine::Node& node = layer.AddChild(name);
    node.rect.Stretch();
    auto& particles = node.AddComponent<engine::Particles>();
    particles.sprite = icon;
    auto& fly = node.AddComponent<UI_CurrencyCollectAnimation>();
    fly._onPlayAnimation = &registry.Get<PlayCurrencyAnimationEvent>(event);
    fly._visibleCurrencyHandler =
        &registry.Get<VisibleCurrencyHandler>(economy_assets::VisibleCurrencyHandler);
    fly._kestroSkipAnimationsEnabled =
        &registry.Get<BoolVariable_Configurable>(home_assets::SkipAnimationsEnabled);
    fly._onSkipTriggered = &registry.Get<SimpleEvent>(home_assets::OnSkipTriggered);
    fly._onEnableSkipUI = &registry.Get<SkipFlowEvent>(home_assets::OnEnableSkipUI);
    fly._onSkipDisabled = &registry.Get<SimpleEvent>(home_assets::OnDisableSkipUI);
    fly._globalInputBlocked = registry.Find<ProcessesVariable>(assets::Processes);
    fly._uiSystem = &registry.Get<UISystem>(assets::UISystem);
    // The burst added to this same node, so dice and coins in flight at the same time do not share
    // particles.
    fly._particles = &particles;
    fly._resourcesPositions = &registry.Get<ResourcesPositionsReference>(economy_assets::ResourcesPositions);
    fly._impactSfx = registry.Find<AudioData>(match_screen_assets::SoundSelect);
    fly.kestroResource = &registry.Get<KestroResource>(currency);
    fly._skippableProcesses = kSkippable;
}
}  // namespace

void BuildCurrencyFlyIn(engine::Scene& scene, std::vector<engine::Node*>& roots, AssetRegistry& registry) {
    // CurrencyIcons::Draw has to run before this build: it makes new sprites at each call, and
    // bursts already built would not pick those up.
    auto& icons = registry.Get<CurrencyIcons>(economy_assets::CurrencyIcons);
    engine::Node& layer = scene.CreateCanvas("FlyInCanvas", 58);
    roots.push_back(&layer);
    // Stays off until all three components have their pointers, so none of them sits under an
    // active layer half wired.
    layer.SetActive(false);
    AddFlyIn(layer, registry, economy_assets::Dice, economy_assets::OnPlayDiceAnimation, icons.dice,
             "DiceFlyIn");
    AddFlyIn(layer, registry, economy_assets::Coins, economy_assets::OnPlayCoinsAnimation, icons.coins,
             "CoinsFlyIn");

    auto& shop = layer.AddComponent<UI_VisibleShopCurrencies>();
    shop._uiSystem = &registry.Get<UISystem>(assets::UISystem);
    shop._shopState = registry.Find<UIStateBase>(assets::ShopState);
    // Created here when it is not registered yet, so the build does not depend on another screen
    // having made the flag first.
    shop._coinsSelected = &registry.FindOrCreate<BoolVariable>(match_screen_assets::ShopCoinsSelected);
    shop._visibleCurrencyHandler =
        &registry.Get<VisibleCurrencyHandler>(economy_assets::VisibleCurrencyHandler);
    shop._diceCurrency = &registry.Get<KestroResource>(economy_assets::Dice);
    shop._coinsCurrency = &registry.Get<KestroResource>(economy_assets::Coins);
    layer.SetActive(true);
}

}  // namespace kestro
