#pragma once
// Small helpers the dice logic and the screens lean on. Their edge behaviour is relied upon:
//   RandomUtility::RandomExcept(random, 1, 7, face)   a die face other than `face` (not uniform: see below)
//   ListExtensions::Random(list, random, core)        an element, or T{} with a log when the list is empty
//   EnumerableExtensions::Shuffle(items, random)      a stable sort by one fresh random key per element
//   DoubleExtensions::ToInt(2.5) == 2                 halves to the even neighbour
//   GenericExtensions::IsBetween(5, 1, 5, true)       false: the upper bound excluded
// Randomness always comes from the injected generator.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Random.h"
#include "foundation/Logging.h"

namespace kestro {

struct BinaryUtility {
    // Set bits of a bit mask (all 32 bits of a negative one).
    static int CountBits(int n) { return std::popcount(static_cast<uint32_t>(n)); }
};

struct RandomUtility {
    // r uniform in [min, max); a draw equal to `except` moves up by one, or down by one when it is the top
    // value. The neighbour of `except` therefore comes up twice as often as the other values.
    static int RandomExcept(engine::Random& random, int min, int max, int except);
};

// The text of a type's default value, as the empty-list message shows it.
template <class T>
std::string DefaultValueText() {
    if constexpr (std::is_same_v<T, bool>)
        return "False";
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return "0";
    else
        return "";
}

struct ListExtensions {
    // An element at a uniform index; an empty list logs on the core channel (debug) and yields T{}.
    template <class T>
    static T Random(std::span<const T> list, engine::Random& random, const ChannelLogger& core) {
        if (list.empty()) {
            core.Log([] { return "Array length is 0. Returning default(" + DefaultValueText<T>() + ")"; },
                     LogSeverity::Debug);
            return T{};
        }
        return list[size_t(random.Range(0, int(list.size())))];
    }
    template <class T>
    static T Random(const std::vector<T>& list, engine::Random& random, const ChannelLogger& core) {
        return Random(std::span<const T>(list), random, core);
    }
};

struct EnumerableExtensions {
    // Orders the elements by a fresh random key in [0, 1] per element; equal keys keep their order.
    template <class T>
    static std::vector<T> Shuffle(std::vector<T> items, engine::Random& random) {
        std::vector<std::pair<float, size_t>> keys;
        keys.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) keys.emplace_back(random.Value(), i);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> out;
        out.reserve(items.size());
        for (auto& [key, index] : keys) out.push_back(std::move(items[index]));
        return out;
    }
};

struct ArrayExtensions {
    template <class T>
    static bool Contains(std::span<const T> array, const T& toFind) {
        return std::find(array.begin(), array.end(), toFind) != array.end();
    }
    template <class T>
    static bool Contains(const std::vector<T>& array, const T& toFind) {
        return Contains(std::span<const T>(array), toFind);
    }
};

struct GenericExtensions {
    // lower <= actual <= upper, or lower <= actual < upper with excludeMax.
    template <class T>
    static bool IsBetween(const T& actual, const T& lower, const T& upper, bool excludeMax = false) {
        if (actual < lower) return false;
        return excludeMax ? actual < upper : !(upper < actual);
    }
};

struct StringExtensions {
    static bool EmptyOrNull(const std::string* text) { return !text || text->empty(); }
    static bool EmptyOrNull(std::string_view text) { return text.empty(); }
};

struct DoubleExtensions {
    // The nearest 32-bit integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -1.5 -> -2). NaN and
    // values that round outside the 32-bit range throw std::overflow_error.
    static int ToInt(double value);
};

struct ColorExtensions {
    // Any colour with an `a` member.
    template <class Color>
    static Color WithAlpha(Color color, float alpha) {
        color.a = alpha;
        return color;
    }
};

// Vectors with one coordinate replaced or moved; any type with `x`, `y` (and `z`) members.
struct VectorExtensions {
    template <class V>
    static V SetX(V v, float value) {
        v.x = value;
        return v;
    }
    template <class V>
    static V SetY(V v, float value) {
        v.y = value;
        return v;
    }
    template <class V>
    static V SetZ(V v, float value) {
        v.z = value;
        return v;
    }
    template <class V>
    static V AddY(V v, float value) {
        v.y += value;
        return v;
    }
    template <class V>
    static V AddZ(V v, float value) {
        v.z += value;
        return v;
    }
};
using Vector2Extensions = VectorExtensions;
using Vector3Extensions = VectorExtensions;

struct TransformExtensions {
    // Every descendant of `parent`, depth first in child order (a child, its own descendants, then the next
    // child), appended to `list` (or to a new list). `childrenOf(node)` gives a node's direct children.
    template <class Node, class ChildrenOf>
    static std::vector<Node> GetAllChildren(const Node& parent, ChildrenOf childrenOf,
                                            std::vector<Node> list = {}) {
        AppendDescendants(parent, childrenOf, list);
        return list;
    }

  private:
    template <class Node, class ChildrenOf>
    static void AppendDescendants(const Node& node, ChildrenOf& childrenOf, std::vector<Node>& list) {
        for (const Node& child : childrenOf(node)) {
            list.push_back(child);
            AppendDescendants(child, childrenOf, list);
        }
    }
};

// Two values picked by a flag (a toggle's on and off picture).
template <class T>
struct BoolMap {
    T trueObject{};
    T falseObject{};
    T& operator[](bool key) { return key ? trueObject : falseObject; }
    const T& operator[](bool key) const { return key ? trueObject : falseObject; }
};

}  // namespace kestro
