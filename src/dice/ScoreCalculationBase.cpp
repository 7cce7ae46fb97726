/*
 * Turns five faces into the score of a category. The call without arguments takes the engine's
 * current faces, or five blanks, and hands them to the rule's own override. The overrides use only
 * those faces and the rule's settings, so a preview and a score of the same faces agree.
 */
#include "dice/ScoreCalculationBase.h"

#include "dice/DiceRollSystem.h"

namespace kestro {

// CategoryIndex() casts the enum straight to a slot number, so a shift in either numbering must
// stop the build.
static_assert(int(DiceCombinationType::ThreeOfAKind) == card_category::ThreeOfAKind);
static_assert(int(DiceCombinationType::LargeStraight) == card_category::LargeStraight);
static_assert(int(DiceCombinationType::Kestro) == card_category::FiveOfAKind);

namespace {
int Sum(const DiceFaces& faces) {
    int sum = 0;
    for (int f : faces) sum += f;
    return sum;
}
}  // namespace

int ScoreCalculationBase::CalculateScore() const {
    DiceFaces faces{};
    if (diceRollSystem) faces = diceRollSystem->Faces();
    return CalculateScore(faces);
}

int ScoreCalculationSameNumber::CalculateScore(const DiceFaces& faces) const {
    const int face = static_cast<int>(_diceValue);
    int sum = 0;
    for (int f : faces)
        if (f == face) sum += f;
    return sum;
}

int ScoreCalculationOfAKind::CalculateScore(const DiceFaces& faces) const {
    auto counts = CountFaces(faces);
    // Without c > 0, a _numberOfDices of 0 would match faces that no die shows.
    for (int c : counts)
        if (c >= _numberOfDices && c > 0) return Sum(faces);
    return 0;
}

int ScoreCalculationFullHouse::CalculateScore(const DiceFaces& faces) const {
    auto counts = CountFaces(faces);
    int groups = 0;
    for (int c : counts)
        if (c > 0) ++groups;
    const int first = faces[0];
    // With two groups, the first die's count gives the split: 3,3,5,5,5 gives 2 and scores, while
    // 3,5,5,5,5 gives 1 and 5,5,5,5,3 gives 4, both worth 0.
    const int firstCount = first >= 0 && first <= 6 ? counts[size_t(first)] : 0;
    return groups == 2 && (firstCount == 2 || firstCount == 3) ? _scoreValue : 0;
}

bool ScoreCalculationSequence::CheckSequence(const std::vector<int>& sequence, unsigned shownMask) {
    for (int face : sequence)
        if (face < 0 || face > 6 || !(shownMask & (1u << face))) return false;
    return true;
}

int ScoreCalculationSequence::CalculateScore(const DiceFaces& faces) const {
    // Bit f stands for face f, so repeats and order drop out: 2,3,3,4,5 sets bits 2 to 5 and meets
    // the run 2,3,4,5.
    unsigned shown = 0;
    for (int f : faces)
        if (f >= 0 && f <= 6) shown |= 1u << f;
    for (const auto& sequence : _diceSequences)
        if (CheckSequence(sequence, shown)) return _scoreValue;
    return 0;
}

int ScoreCalculationKestro::CalculateScore(const DiceFaces& faces) const {
    const int first = faces[0];
    // Five blanks are equal too, but must not score.
    if (first == 0) return 0;
    for (int f : faces)
        if (f != first) return 0;
    return _scoreValue;
}

int ScoreCalculationChance::CalculateScore(const DiceFaces& faces) const {
    return Sum(faces);
}

}  // namespace kestro
