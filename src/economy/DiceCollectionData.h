#pragma once
// The dice-skin catalogue document of remote config, under the catalogue variable's own key:
//
//   {"d": [{"a": "Dice/0", "n": "dice_name_0"},
//          {"a": "Dice/7", "n": "dice_name_7", "c": 500},
//          {"a": "Dice/40", "n": "dice_name_40", "isEpicRaceDice": true}]}
//
// Missing members take their defaults and members equal to their default are not written. Reading keeps
// every entry it can read as a skin entry; an entry of the wrong shape is left out with a warning, so
// one bad skin never costs the others. Whether an entry is a usable skin (its address, its price) is the
// catalogue's to say when it starts (DiceCollectionHandler).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ConfigurableVariables.h"

namespace kestro {

struct DiceData {
    std::string a;  // address, "Dice/<id>"
    std::string n;  // localization key of the name
    int c = 0;      // price in coins; 0 = free
    bool isTournamentDice = false;
    bool isEpicRaceDice = false;
    bool isJigsawDice = false;
    bool isRetentionCalendar = false;
    bool isSpecialGeneric = false;
    bool operator==(const DiceData&) const = default;
};

struct DiceCollectionData {
    std::vector<DiceData> d;
    bool operator==(const DiceCollectionData&) const = default;
};

// More skins than this is a broken document: the rest is left out.
inline constexpr size_t kMaxDiceSkins = 4096;

struct CustomSerializer_DiceCollectionData {
    static std::string Serialize(const DiceCollectionData& value);
    // Throws SerializationError on a text that is not a catalogue object.
    static DiceCollectionData Deserialize(std::string_view text);
    // The same; each entry left out adds a line to `warnings`.
    static DiceCollectionData Read(std::string_view text, std::vector<std::string>& warnings);
};

class DiceCollectionVariable
    : public ReactiveVariable_CustomSerialized<DiceCollectionData, CustomSerializer_DiceCollectionData> {};

// An empty remote text keeps the current catalogue, and so does a text that cannot be read (logged).
class DiceCollectionVariable_Configurable : public Configurable<DiceCollectionVariable> {
  public:
    void Sync() override;
    void LoadOverride(const std::string& text) override;

  protected:
    void ApplyRemote(const std::string& text) override { LoadOverride(text); }
};

}  // namespace kestro
