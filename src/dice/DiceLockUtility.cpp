/*
 * Chooses the dice to hold for a full house by grouping the faces by value and taking the first
 * case that fits: a finished full house, two pairs, a leading group of two or three, or else
 * single high faces. Open upper categories decide which extra dice are worth keeping. The overload
 * for the roll engine turns the chosen indices into dice.
 */
#include "dice/DiceLockUtility.h"

#include <algorithm>

#include "dice/DiceRollSystem.h"

namespace kestro {

namespace {

void AddDiceShowing(const DiceFaces& faces, int face, std::vector<int>& out) {
    for (int i = 0; i < kDiceCount; ++i)
        if (faces[size_t(i)] == face) out.push_back(i);
}

void AddFirstDieShowing(const DiceFaces& faces, int face, std::vector<int>& out) {
    auto it = std::find(faces.begin(), faces.end(), face);
    if (it != faces.end()) out.push_back(int(it - faces.begin()));
}

}  // namespace

std::vector<int> DiceLockUtility::LockDiceForFullHouse(const DiceFaces& faces, CategoryMask open) {
    // Open upper categories, highest first, as the faces they count.
    std::vector<int> upperFaces;
    // Bit 5 (Sixes) becomes face 6, so upperFaces[0] is the highest face still open.
    for (int t = static_cast<int>(DiceCombinationType::Sixes); t >= 0; --t)
        if (open & (CategoryMask(1) << t)) upperFaces.push_back(t + 1);

    FaceGroups groups = GroupFacesBySize(faces);
    std::vector<int> hold;
    if (CombinationsUtility::CheckForFullHouse(groups)) {
        for (int i = 0; i < kDiceCount; ++i) hold.push_back(i);
    } else if (CombinationsUtility::CheckForTwoPairs(groups)) {
        const int a = groups[0].face, b = groups[1].face;
        for (int i = 0; i < kDiceCount; ++i)
            if (faces[size_t(i)] == a || faces[size_t(i)] == b) hold.push_back(i);
    } else if (groups.CountAt(0) == 2 || groups.CountAt(0) == 3) {
        // Faces 4 4 1 2 6 with Sixes open hold dice 0 and 1, then die 4. If the open face is the
        // group's own, its first die is listed twice.
        AddDiceShowing(faces, groups[0].face, hold);
        if (!upperFaces.empty()) AddFirstDieShowing(faces, upperFaces[0], hold);
    } else if (upperFaces.size() >= 2) {
        // Faces 1 2 3 5 6 with Sixes and Fives open hold die 4, then die 3. An open face that no
        // die shows adds nothing.
        AddFirstDieShowing(faces, upperFaces[0], hold);
        AddFirstDieShowing(faces, upperFaces[1], hold);
    }
    return hold;
}

std::vector<DiceBehavior*> DiceLockUtility::LockDiceForFullHouse(
    const DiceRollSystem& diceRollSystem, const std::vector<ScoreCalculationBase*>& available) {
    std::vector<DiceBehavior*> dice;
    for (int i : LockDiceForFullHouse(diceRollSystem.Faces(), CombinationsUtility::OpenCategories(available)))
        if (size_t(i) < diceRollSystem.Dices.size()) dice.push_back(diceRollSystem.Dices[size_t(i)]);
    return dice;
}

}  // namespace kestro
