#pragma once
// The dice-skin catalogue with its variables, as the economy's content wires it, over the test world:
// a test sets the remote document (and the stored skins), then starts the catalogue.
#include <memory>
#include <string>

#include "economy/DiceCollectionHandler.h"
#include "events/RetentionCalendarSystem.h"
#include "foundation/Analytics.h"
#include "foundation/Events.h"
#include "support/TestContext.h"

namespace kestro::testing {

class DiceSkinsTest : public GameTest {
  protected:
    BoolEvent& onFetch = registry.Create<BoolEvent>("OnRemoteConfigFetched");
    SimpleEvent& mainInit = registry.Create<SimpleEvent>("MainInitHandled");
    DiceCollectionVariable_Configurable& document =
        registry.Create<DiceCollectionVariable_Configurable>("DiceCollectionVariable");
    ListVariable_String& unlocked = registry.Create<ListVariable_String>("PlayerData_UnlockedDice");
    StringVariable& selected = registry.Create<StringVariable>("PlayerData_SelectedDice");
    RetentionCalendarDataVariable& calendarData =
        registry.Create<RetentionCalendarDataVariable>("PlayerData_RetentionCalendar");
    RetentionCalendarSystem& calendar = registry.Create<RetentionCalendarSystem>("RetentionCalendarSystem");
    IntVariable& level = registry.Create<IntVariable>("PlayerData_CurrentLevel");
    DiceCollectionHandler& dice = registry.Create<DiceCollectionHandler>("DiceCollectionHandler");

    DiceSkinsTest() {
        ctx.facade.AddSystem(std::make_unique<AnalyticsSubsystem>(analytics));
        document.key = "dice_collection";
        document._defaultValue = {{{"Dice/0", "dice_name_0"}}};
        document._onFetch = &onFetch;
        unlocked._defaultValue = {"Dice/0"};
        selected._defaultValue = "Dice/0";
        calendar._data = &calendarData;
        dice._onMainSystemsInitialized = &mainInit;
        dice._diceCollectionVariableConfigurable = &document;
        dice._unlockedDice = &unlocked;
        dice._selectedDice = &selected;
        dice._retentionCalendarSystem = &calendar;
        dice._currentLevel = &level;
    }

    // Enables the assets with `remote` as the remote document's value (none: the default), then
    // gives the variables the stored values a test set, and starts the catalogue.
    void Enable(const std::string& remote = "") {
        if (!remote.empty()) ctx.defaultRemoteConfig.SetActiveValue("dice_collection", remote);
        registry.EnableAll();
        if (storedOwned) unlocked.Serialized_Load(*storedOwned);
        if (storedSelected) selected.Serialized_Load(*storedSelected);
        world->Frames(1);
    }
    void Start(const std::string& remote = "") {
        Enable(remote);
        dice.Initialize();
        world->Frames(1);
    }

    std::optional<std::string> storedOwned, storedSelected;
};

}  // namespace kestro::testing
