#pragma once
// The vocabulary of scoring: the categories, the die faces, and the score-card key that names one slot
// of a card (a category in a column).
//
//   DiceCombinationData key(DiceCombinationType::Kestro, 0);
//   std::string text = key.ToString();                 // {"diceCombinationType":11,"combinationIndex":0}
//   auto back = DiceCombinationData::TryParse(text);   // the same key
//
// The text form is the name under which a saved match stores each slot: it must never change.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestro {

enum class DiceCombinationType : int32_t {
    Aces = 0,
    Twos = 1,
    Threes = 2,
    Fours = 3,
    Fives = 4,
    Sixes = 5,
    ThreeOfAKind = 6,
    FourOfAKind = 7,
    FullHouse = 8,
    SmallStraight = 9,
    LargeStraight = 10,
    Kestro = 11,
    Chance = 12,
    Bonus = 13,
};

inline constexpr int kDiceCombinationTypeCount = 14;

constexpr bool IsUpperSection(DiceCombinationType type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) <= 5;
}

enum class DiceValues : int32_t { Ace = 1, Two = 2, Three = 3, Four = 4, Five = 5, Six = 6 };

// Category to localization key; fixed, constant-initialized, so it is usable before main.
class CombinationKeyTable {
  public:
    static constexpr std::array<std::string_view, kDiceCombinationTypeCount> kKeys = {
        "aces",       "twos",           "threes",          "fours",
        "fives",      "sixes",          "three_of_a_kind", "four_of_a_kind",
        "full_house", "small_straight", "large_straight",  "kestro",
        "chance",     "bonus"};

    constexpr size_t size() const { return kKeys.size(); }
    constexpr bool contains(DiceCombinationType type) const {
        return static_cast<int>(type) >= 0 && static_cast<int>(type) < kDiceCombinationTypeCount;
    }
    // An empty key for a category outside the enumeration.
    constexpr std::string_view at(DiceCombinationType type) const {
        return contains(type) ? kKeys[static_cast<size_t>(type)] : std::string_view{};
    }
    constexpr std::string_view operator[](DiceCombinationType type) const { return at(type); }
};

struct DiceCombinationData {
    DiceCombinationType diceCombinationType = DiceCombinationType::Aces;
    // The card column (0, or 0 to 2 in the three-column mode); the opponent's targets carry a detail here.
    int32_t combinationIndex = 0;

    static constexpr CombinationKeyTable combinationKeys{};

    constexpr DiceCombinationData() = default;
    constexpr DiceCombinationData(DiceCombinationType type, int32_t index)
        : diceCombinationType(type), combinationIndex(index) {}
    // No range check: the integer becomes the category as it is.
    constexpr DiceCombinationData(int32_t type, int32_t index)
        : diceCombinationType(static_cast<DiceCombinationType>(type)), combinationIndex(index) {}
    constexpr explicit DiceCombinationData(DiceCombinationType type) : DiceCombinationData(type, 0) {}
    constexpr explicit DiceCombinationData(int32_t type) : DiceCombinationData(type, 0) {}
    // Reads the text form; text that is not such an object throws std::invalid_argument. Outside input
    // should go through TryParse instead.
    explicit DiceCombinationData(std::string_view serialize);

    // The text form: {"diceCombinationType":T,"combinationIndex":I}, no white space.
    std::string ToString() const;
    // A missing member reads as 0; anything but a JSON object with integer members gives nullopt.
    static std::optional<DiceCombinationData> TryParse(std::string_view text);

    constexpr int Type() const { return static_cast<int>(diceCombinationType); }

    friend constexpr bool operator==(const DiceCombinationData&, const DiceCombinationData&) = default;
};

}  // namespace kestro

template <>
struct std::hash<kestro::DiceCombinationData> {
    size_t operator()(const kestro::DiceCombinationData& k) const noexcept {
        return std::hash<uint64_t>{}((uint64_t(uint32_t(k.Type())) << 32) | uint32_t(k.combinationIndex));
    }
};
