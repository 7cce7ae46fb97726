#pragma once
// The dice-skin catalogue as far as the match, results and home screens use it: the skins in
// catalogue order, their info, and the unlocked and selected skins. The catalogue's remote document,
// purchases and previews come with the collection screens; until then the list is authored.
//
//   for (int i = 0; i < dice.DiceCount(); ++i) Show(dice.GetDiceInfo(dice.GetDiceAddressByIndex(i)));
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ImageData.h"
#include "foundation/Systems.h"
#include "foundation/Variables.h"

namespace kestro {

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
};

class DiceCollectionHandler : public QuellorySystem {
  public:
    static constexpr const char* AddressPrefix = "Dice/";

    Required<ListVariable_String> _unlockedDice{"_unlockedDice"};
    Required<StringVariable> _selectedDice{"_selectedDice"};
    std::vector<DiceInfo> catalogue;

    // Puts the catalogue in order and reports.
    void Initialize() override;

    int DiceCount() const { return int(catalogue.size()); }
    // Empty for an index outside the catalogue.
    std::string GetDiceAddressByIndex(int index) const;
    // Null for an address outside the catalogue.
    const DiceInfo* GetDiceInfo(const std::string& address) const;
    // The skin's preview picture; none until the collection provides previews.
    virtual std::shared_ptr<const engine::ImageData> GetDicePreview(const std::string& address) const;

    // The numeric id after "Dice/"; none for any other text.
    static std::optional<int> DiceId(const std::string& address);
    // Regular skins before special ones, then ascending price, then ascending id.
    void SortCatalogue();
};

}  // namespace kestro
