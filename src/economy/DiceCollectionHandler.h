#pragma once
// The dice-skin catalogue and the player's skins: which skins exist (the remote-config document), in
// which order they are shown, what each costs, which are special, which the player owns and which one
// is equipped. It starts with the other systems and reports once; the texture cache starts on that.
//
//   for (int i = 0; i < dice.DiceCount(); ++i) Show(dice.GetDiceInfo(dice.GetDiceAddressByIndex(i)));
//   dice.UnlockDice(17);                      // a reward's skin; nothing when unlisted or owned
//
// Addresses are "Dice/" and a decimal id without leading zeros that fits 32 bits ("Dice/0", "Dice/17").
// The catalogue keeps only entries with such an address and a price of 0 or more, the first of a
// repeated address, each one left out with a warning. Owned or equipped addresses that the catalogue
// does not list are passed over by the counts and lookups.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "economy/DiceCollectionData.h"
#include "engine/ImageData.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Systems.h"
#include "foundation/Variables.h"

namespace kestro {

class LocalizationSystem;
class RetentionCalendarSystem;

enum class CollectionTab { Regular = 0, Tournament = 1, EpicRace = 2, JigSaw = 3 };

struct DiceInfo {
    std::string address;  // "Dice/<id>"
    std::string name;
    int coins = 0;  // coin price
    bool isTournamentDice = false;
    bool isEpicRaceDice = false;
    bool isJigsawDice = false;
    bool isRetentionCalendar = false;
    bool isSpecialGeneric = false;
    bool IsSpecialDice() const {
        return isTournamentDice || isEpicRaceDice || isJigsawDice || isRetentionCalendar || isSpecialGeneric;
    }
    // The special skin's label (the event it comes from); empty for a regular skin.
    std::string GetSpecialDiceName(LocalizationSystem& localization) const;
};

// What a catalogue document becomes: the skins in display order, each address once.
struct DiceCatalogue {
    std::vector<DiceInfo> order;
    std::vector<std::string> warnings;  // one line per entry left out
};
// Keeps the usable entries of `entries` (see the top of this file) and puts them in display order.
DiceCatalogue BuildDiceCatalogue(const std::vector<DiceData>& entries);

class DiceCollectionHandler : public QuellorySystem {
  public:
    static constexpr const char* AddressPrefix = "Dice/";
    static constexpr const char* DefaultDice = "Dice/0";

    Required<SimpleEvent> _onMainSystemsInitialized{"_onMainSystemsInitialized"};
    Required<DiceCollectionVariable> _diceCollectionVariableConfigurable{
        "_diceCollectionVariableConfigurable"};
    Required<ListVariable_String> _unlockedDice{"_unlockedDice"};
    Required<StringVariable> _selectedDice{"_selectedDice"};
    Required<RetentionCalendarSystem> _retentionCalendarSystem{"_retentionCalendarSystem"};
    Required<IntVariable> _currentLevel{"_currentLevel"};
    // The skins in display order: regular before special, then by price, then by id. Built by Initialize
    // from the document; SortCatalogue puts a hand-made list in the same order.
    std::vector<DiceInfo> catalogue;

    // Builds the catalogue, owns the free regular skins, repairs the equipped skin and reports.
    void Initialize() override;
    void OnEnable() override;
    void OnDisable() override;

    int DiceCount() const { return int(catalogue.size()); }
    const std::vector<DiceInfo>& DiceData() const { return catalogue; }
    // Empty for an index outside the catalogue.
    std::string GetDiceAddressByIndex(int index) const;
    static std::string GetDiceAddressById(int id);
    bool ContainsDice(const std::string& address) const { return GetDiceInfo(address) != nullptr; }
    // Null for an address outside the catalogue.
    const DiceInfo* GetDiceInfo(const std::string& address) const;
    // Regular for an address outside the catalogue.
    CollectionTab GetTabForDice(const std::string& address) const;
    // Owned (or listed) skins of the tab; owned addresses the catalogue does not list count nowhere.
    int GetAmountOfUnlockedDiceByTab(CollectionTab tab) const;
    int GetTotalAmountOfDiceByTab(CollectionTab tab) const;
    // Owned addresses the catalogue lists, each once.
    int UnlockedListedCount() const;
    // A small generated die in the skin's look; none for an id or address the catalogue does not list.
    virtual std::shared_ptr<const engine::ImageData> GetDicePreviewById(int id) const;
    virtual std::shared_ptr<const engine::ImageData> GetDicePreview(const std::string& address) const;
    bool HasDice(int id) const { return HasDice(GetDiceAddressById(id)); }
    bool HasDice(const std::string& address) const;
    // Grants the skin: appended to the owned list and saved, once; nothing for an unlisted or owned one.
    void UnlockDice(int id);
    // Not buyable now: special, except a retention-calendar skin once the calendar has ended. False for
    // an address outside the catalogue.
    bool IsSpecialDice(const std::string& address) const;

    // The numeric id after "Dice/"; none for any other text (leading zeros, signs, more than 32 bits).
    static std::optional<int> DiceId(const std::string& address);
    // The same; -1 for any other text.
    static int GetDiceId(const std::string& address) { return DiceId(address).value_or(-1); }
    // Regular skins before special ones, then ascending price, then ascending id.
    void SortCatalogue();

  private:
    void ReportCollectionBalance();
    void Reindex() const;
    mutable std::unordered_map<std::string, size_t> index_;  // address -> position in `catalogue`
    mutable std::map<int, std::shared_ptr<const engine::ImageData>> previews_;
    Subscription mainInitSub_;
};

}  // namespace kestro
