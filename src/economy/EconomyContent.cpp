/*
 * Creates the economy's objects in the asset registry and links them by pointer.
 * CreateEconomyContent makes the currencies with their items, the skin catalogue, the reward
 * configuration and the retention calendar. CreateCurrencyDisplayContent looks up the dice, coins
 * and item list by name, so it has to run after that, and it ends by calling
 * CreateRewardPopupContent. Variables that must outlive a session are given their key and any
 * default first and are then handed to Persist.
 */
#include "economy/EconomyContent.h"

#include <string>
#include <utility>

#include "economy/ChestData.h"
#include "economy/CurrencyGrant.h"
#include "economy/CurrencyIcons.h"
#include "economy/DiceCollectionHandler.h"
#include "economy/Item.h"
#include "economy/ItemEntryArrayVariable.h"
#include "economy/Items.h"
#include "economy/KestroResource.h"
#include "economy/LootTableVariable.h"
#include "economy/ResourcesCollectionHandler.h"
#include "economy/ResourcesPositionsReference.h"
#include "economy/RewardReceiveData.h"
#include "economy/RewardGrantRequest.h"
#include "economy/SpecialRewardsData_Configurable.h"
#include "economy/UI_RewardCollectionBase.h"
#include "economy/UI_RewardCurrencyCollection.h"
#include "economy/VisibleCurrencyHandler.h"
#include "events/RetentionCalendarSystem.h"
#include "foundation/AnalyticsEventsHandler.h"
#include "foundation/FoundationContent.h"
#include "foundation/PlayCurrencyAnimationEvent.h"
#include "foundation/StorageSystem.h"
#include "foundation/Systems.h"
#include "foundation/UIStateBase.h"
#include "shell/ProgressContent.h"

namespace kestro {

namespace {
// One row yields two objects in CreateEconomyContent: a persisted KestroResource that holds the
// balance and an ItemResource that lets reward lines refer to it. A further currency needs a row
// here, and it joins the item list without more wiring.
struct CurrencyDefinition {
    const char* assetName;
    // Names the item in reward lines and is also the stem of its registry name, icon prefab,
    // sprite and inline text sprite, so those assets have to follow it.
    const char* itemKey;
    // The key the balance is persisted under; after a rename, balances already saved under the old
    // key would no longer match.
    const char* storageKey;
    const char* localizationKey;
    // Becomes the variable's default value, so it matters only where no balance has been saved.
    int startBalance;
    const char* legacyKey;  // the older game's entry, or null
};

// A new player starts with a few dice for bonus rolls and some coins toward a first skin.
constexpr CurrencyDefinition kCurrencies[] = {
    {economy_assets::Coins, economy_items::Coins, "coins", "currency_coins", 100, "Coins"},
    {economy_assets::Dice, economy_items::Dice, "dice", "currency_dice", 20, nullptr},
    {economy_assets::Tickets, economy_items::Tickets, "tickets", "currency_tickets", 0, nullptr},
    {economy_assets::Spins, economy_items::Spins, "spins", "currency_spins", 0, nullptr},
};

// Reward lists, loot tables and the special win rewards, each replaceable from remote config.
void CreateRewardConfigContent(AssetRegistry& registry, Items& items) {
    // The same event is handed to the three configurable variables below, so one fetch serves them
    // all.
    auto* onFetch = registry.Find<BoolEvent>(assets::OnRemoteConfigFetched);
    // The loot table holds a pointer to this variable rather than a copy of its value, so a later
    // change of luck needs no rewiring.
    auto& luck = registry.Create<FloatVariable>(economy_assets::PlayerLootLuck);
    luck._defaultValue = 0;

    auto& chestRewards =
        registry.Create<Kestro::ItemEntryArrayVariable_Configurable>(economy_assets::ChestRewards);
    chestRewards.key = economy_remote_keys::ChestRewards;
    // Without a remote value a chest's reward list is 100 coins and 5 dice.
    chestRewards._defaultValue = {{{economy_items::Coins, 100, 0}, {economy_items::Dice, 5, 0}}};
    chestRewards._items = &items;
    chestRewards._onFetch = onFetch;

    // Mostly coins; dice, the scarcer currency, about one draw in ten.
    auto& chestLoot = registry.Create<Kestro::LootTableVariable_Configurable>(economy_assets::ChestLootTable);
    chestLoot.key = economy_remote_keys::ChestLootTable;
    // The weights 6, 3 and 1 add up to 10: six draws in ten give 50 coins, three give 150 and one
    // gives 5 dice. Raising one weight lowers the share of the other two.
    chestLoot._defaultValue = {{{{economy_items::Coins, 50, 0}, 6, 0.f},
                                {{economy_items::Coins, 150, 0}, 3, 0.f},
                                {{economy_items::Dice, 5, 0}, 1, 0.f}}};
    chestLoot._items = &items;
    chestLoot._playerLootLuck = &luck;
    chestLoot._onFetch = onFetch;

    // One variable for the results' special rewards and any other reader; keyed by game-mode name.
    auto& special = registry.Create<SpecialRewardsData_Configurable>(economy_assets::SpecialRewards);
    special.key = economy_remote_keys::SpecialRewards;
    // Each mode name has its own list, so a mode without an entry has no default here.
    special._defaultValue = {{"bot", {{true, 3, 5}, {false, 10, 0}}},
                             {"solo", {{true, 5, 10}, {true, 8, 10}}}};
    special._onFetch = onFetch;
}

// The retention calendar's end, which the skin catalogue reads; persisted with the player's data.
void CreateRetentionCalendarContent(AssetRegistry& registry) {
    auto& record = registry.Create<RetentionCalendarDataVariable>(economy_assets::RetentionCalendarData);
    record.key = "retention_calendar_data";
    Persist(registry, record);
    auto& calendar = registry.Create<RetentionCalendarSystem>(economy_assets::RetentionCalendarSystem);
    calendar._data = &record;
    // The calendar's record is persisted, so the storage system is named as a dependency before
    // the calendar is handed to the initializer.
    calendar.dependencies.push_back(&registry.Get<StorageSystem>(assets::StorageSystem));
    registry.Get<QuelloryAutoInitializer>(assets::AutoInitializer).AddSystem(calendar);
}

}  // namespace

// The main-init event, the storage system, the legacy migrator and the auto initializer must
// already be registered, as they are fetched by reference. The analytics handler is looked up with
// Find and may be absent.
void CreateEconomyContent(AssetRegistry& registry) {
    engine::ContentScope contentScope(__FILE__);
    auto& onSystemsInitialized = registry.Get<SimpleEvent>(assets::MainInitHandled);
    auto& storage = registry.Get<StorageSystem>(assets::StorageSystem);
    auto* analytics = registry.Find<AnalyticsEventsHandler>(progress_assets::AnalyticsEventsHandler);

    // Both are created before the loop, because each item made there is added to the first and
    // points at the second.
    auto& items = registry.Create<Items>(economy_assets::Items);
    auto& collection = registry.Create<UI_RewardCollectionBase>(economy_assets::RewardCollection);
    for (const CurrencyDefinition& def : kCurrencies) {
        auto& currency = registry.Create<KestroResource>(def.assetName);
        currency.key = def.storageKey;
        currency._defaultValue = def.startBalance;
        // Only a row with a legacy key gets a migrator. In the table that is coins, whose older
        // entry is "Coins"; the others start from their saved or default balance.
        if (def.legacyKey) {
            currency._migrator = &registry.Get<LegacyMigrator>(assets::LegacyMigrator);
            currency._migrationKey = def.legacyKey;
        }
        currency.LocalizationKey = def.localizationKey;
        currency.iconPrefab = std::string("icon_") + def.itemKey;
        currency.Image = std::string("sprite_") + def.itemKey;
        currency._onSystemsInitialized = &onSystemsInitialized;
        currency._storageSystem = &storage;
        currency._analyticsEventsHandler = analytics;
        // Comes after the key, default and migration settings, so the variable is complete when it
        // is registered for saving.
        Persist(registry, currency);

        auto& item = registry.Create<ItemResource>(std::string("Item_") + def.itemKey);
        item.itemName = def.itemKey;
        // The item points at the currency itself, so both share one balance and there is no second
        // amount to keep in step.
        item.variable = &currency;
        // A starting value for all four: CreateCurrencyDisplayContent later replaces it for dice
        // and coins, while tickets and spins keep this base collection.
        item.rewardCollectionBase = &collection;
        item.iconPrefab = currency.iconPrefab;
        item.iconSprite = currency.Image;
        item.itemIconTMP = std::string("<sprite name=\"") + def.itemKey + "\">";
        items._items.push_back(&item);
    }
    // Has to follow the loop, which creates the dice currency; before it the lookup would have
    // nothing to find.
    if (analytics) analytics->_diceCurrency = &registry.Get<KestroResource>(economy_assets::Dice);

    // The skin catalogue: the default skin is always owned and equipped at first.
    auto& unlocked = registry.Create<ListVariable_String>(economy_assets::UnlockedDice);
    unlocked.key = "unlocked_dice";
    // The unlocked list, the selected skin and the catalogue entry below must name the same
    // address. Otherwise a new player would have a skin equipped that is not owned or not listed.
    unlocked._defaultValue = {"Dice/0"};
    Persist(registry, unlocked);
    auto& selected = registry.Create<StringVariable>(economy_assets::SelectedDice);
    selected.key = "selected_dice";
    selected._defaultValue = "Dice/0";
    Persist(registry, selected);
    auto& dice = registry.Create<DiceCollectionHandler>(economy_assets::DiceCollectionHandler);
    dice._unlockedDice = &unlocked;
    dice._selectedDice = &selected;
    // What is owned and equipped comes from saved variables, so the catalogue declares that it
    // depends on storage.
    dice.dependencies.push_back(&storage);
    dice.catalogue = {{"Dice/0", "dice_name_0", 0}};
    registry.Get<QuelloryAutoInitializer>(assets::AutoInitializer).AddSystem(dice);

    CreateRewardConfigContent(registry, items);
    CreateRetentionCalendarContent(registry);
}

// ---------------------------------------------------------------------------------------------------
// Displayed currencies, the bar and the fly-ins

void CreateCurrencyDisplayContent(AssetRegistry& registry) {
    engine::ContentScope contentScope(__FILE__);
    auto& dice = registry.Get<KestroResource>(economy_assets::Dice);
    auto& coins = registry.Get<KestroResource>(economy_assets::Coins);
    // Only dice and coins are listed for display; tickets and spins exist as currencies but are
    // left out here.
    registry.Create<ResourcesCollectionHandler>(economy_assets::ResourcesCollectionHandler)._resources = {
        &dice, &coins};
    auto& visible = registry.Create<VisibleCurrencyHandler>(economy_assets::VisibleCurrencyHandler);
    registry.Create<ResourcesPositionsReference>(economy_assets::ResourcesPositions);
    registry.Create<CurrencyIcons>(economy_assets::CurrencyIcons).Draw();

    auto& items = registry.Get<Items>(economy_assets::Items);
    // Sets up one fly-in: it creates the request event that starts the animation, gives the
    // collection that event and the shared visible-currency handler, and then redirects the item
    // to this collection.
    auto collection = [&](UI_RewardCurrencyCollection& c, const char* event, const char* itemKey) {
        auto& request = registry.Create<PlayCurrencyAnimationEvent>(event);
        request.MarkAsRequest();
        c._onPlayAnimation = &request;
        c._visibleCurrencyHandler = &visible;
        // An item that is missing or is not an ItemResource makes the cast null, and the
        // redirection is skipped.
        if (auto* item = dynamic_cast<ItemResource*>(items.GetItem(itemKey))) item->rewardCollectionBase = &c;
    };
    collection(registry.Create<UI_RewardDiceCollection>(economy_assets::RewardDiceCollection),
               economy_assets::OnPlayDiceAnimation, economy_items::Dice);
    collection(registry.Create<UI_RewardCoinsCollection>(economy_assets::RewardCoinsCollection),
               economy_assets::OnPlayCoinsAnimation, economy_items::Coins);

    registry.Create<CurrencyGrant>(economy_assets::CurrencyGrant)._storageSystem =
        &registry.Get<StorageSystem>(assets::StorageSystem);
    // Persisted, so the count of extra dice already granted carries over to the next session.
    auto& granted = registry.Create<IntVariable>(economy_assets::HighValueExtraDiceGranted);
    granted.key = "high_value_extra_dice_granted";
    Persist(registry, granted);

    // The reward granter and the chest view: their requests, the chest's popup state (its navigation is
    // wired with the view) and the persisted counts of lines each has credited.
    registry.Create<RewardGrantRequestEvent>(economy_assets::RewardGrantRequest).MarkAsRequest();
    registry.Create<ChestOpenEvent>(economy_assets::ChestOpen).MarkAsRequest();
    registry.Create<UIStatePopup>(economy_assets::ChestPopupState);
    // Chest and test grants each have their own record and key, so progress in one is never taken
    // for progress in the other.
    for (auto [name, key] : {std::pair{economy_assets::ChestLinesGranted, "chest_lines_granted"},
                             std::pair{economy_assets::TestGrantLinesGranted, "test_grant_lines_granted"}}) {
        auto& record = registry.Create<IntVariable>(name);
        record.key = key;
        Persist(registry, record);
    }
    CreateRewardPopupContent(registry);
}

// ---------------------------------------------------------------------------------------------------
// The reward popup

void CreateRewardPopupContent(AssetRegistry& registry) {
    engine::ContentScope contentScope(__FILE__);
    // Marked as a request like the reward-grant and chest-open events above.
    registry.Create<RewardsReceiveEvent>(economy_assets::RewardsReceive).MarkAsRequest();
    registry.Create<UIStatePopup>(economy_assets::RewardPopupState);
    // Two separate saved counts again, one for the popup and one for its test, so that a test run
    // leaves the player's count alone.
    for (auto [name, key] : {std::pair{economy_assets::RewardPopupSlotsGranted, "reward_popup_slots_granted"},
                             std::pair{economy_assets::TestRewardPopupGranted, "test_reward_popup_granted"}}) {
        auto& record = registry.Create<IntVariable>(name);
        record.key = key;
        Persist(registry, record);
    }
}

}  // namespace kestro
