#pragma once
// Faces of the five dice as plain integers (1 to 6, 0 = blank), and the single-precision rounding the
// steering and the opponent's values are defined with.
#include <array>
#include <cmath>

namespace kestro {

inline constexpr int kDiceCount = 5;
using DiceFaces = std::array<int, kDiceCount>;

// Nearest integer of a float, halves to the even neighbour (the default rounding mode), limited to
// [lo, hi]. Remote personality values are not checked anywhere else, so a NaN or a huge product must
// still give an index inside its array.
inline int RoundToEvenClamped(float x, int lo, int hi) {
    float r = std::nearbyint(x);
    if (!(r >= float(lo))) return lo;  // NaN included
    if (r > float(hi)) return hi;
    return int(r);
}

// Number of dice showing each value 0..6; values outside that range are not counted.
inline std::array<int, 7> CountFaces(const DiceFaces& faces) {
    std::array<int, 7> counts{};
    for (int f : faces)
        if (f >= 0 && f <= 6) ++counts[f];
    return counts;
}

// Whether every die shows the first die's face (five of a kind, or five blanks).
inline bool AllShowFirstFace(const DiceFaces& faces) {
    for (int f : faces)
        if (f != faces[0]) return false;
    return true;
}

}  // namespace kestro

#include <span>

namespace kestro {

// Faces grouped by value (blank counts as a value), largest group first; groups of equal size keep the
// order in which their face first occurs.
struct FaceGroups {
    struct Group {
        int face = 0;
        int count = 0;
    };
    std::array<Group, 8> groups{};
    int size = 0;

    const Group& operator[](int i) const { return groups[size_t(i)]; }
    int CountAt(int i) const { return i < size ? groups[size_t(i)].count : 0; }
};

inline FaceGroups GroupFacesBySize(std::span<const int> faces) {
    FaceGroups g;
    for (int f : faces) {
        int i = 0;
        while (i < g.size && g.groups[size_t(i)].face != f) ++i;
        if (i == g.size) {
            if (g.size == int(g.groups.size())) continue;  // more distinct values than dice: ignore
            g.groups[size_t(g.size++)] = {f, 0};
        }
        ++g.groups[size_t(i)].count;
    }
    // Stable insertion sort by count, descending.
    for (int i = 1; i < g.size; ++i) {
        auto item = g.groups[size_t(i)];
        int j = i - 1;
        while (j >= 0 && g.groups[size_t(j)].count < item.count) {
            g.groups[size_t(j + 1)] = g.groups[size_t(j)];
            --j;
        }
        g.groups[size_t(j + 1)] = item;
    }
    return g;
}

}  // namespace kestro
