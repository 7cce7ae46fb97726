/*
 * Rolls the dice and keeps the turn's roll count, the active configuration and the number of
 * restarts used. The steered Roll picks a target category and hands it to DiceRoll, which asks the
 * configuration for permission, lets CheckDiceOverrides replace the roll with fixed faces, and
 * otherwise rolls the free dice one by one, asking DieRoll for a helpful face when luck allows.
 * Both ways of rolling raise the count and then _onDiceRoll. The builders near the end turn the
 * held dice into five-entry arrays, the form that the fixed-face Roll takes.
 */
#include "dice/DiceRollSystem.h"

#include <algorithm>

#include "dice/CombinationDiceGenerator.h"
#include "dice/CombinationsUtility.h"
#include "dice/DebugMenuDiceOverrides.h"
#include "dice/DiceAggressivenessUtility.h"
#include "dice/DiceBehavior.h"
#include "dice/DiceRollConfigurationBase.h"
#include "dice/IDiceGameplayHandler.h"
#include "dice/ILuckyRollController.h"
#include "dice/LuckUtility.h"
#include "dice/ScoreCalculationBase.h"
#include "dice/ScoreCard.h"
#include "foundation/GameContext.h"
#include "foundation/Utilities.h"

namespace kestro {

void DiceRollSystem::OnEnable() {
    if (!_defaultDiceRollConfiguration)
        LogError("DiceRollSystem " + name + " has no default roll configuration");
    if (Dices.size() != size_t(kDiceCount))
        LogError("DiceRollSystem " + name + " holds " + std::to_string(Dices.size()) + " dice instead of 5");
    // A configuration set before enabling is kept; the default only fills a gap.
    if (!active_) active_ = _defaultDiceRollConfiguration;
}

void DiceRollSystem::LogError(const std::string& message) const {
    // The context is reached only once the asset is registered, so an earlier error is dropped
    // silently.
    if (IsRegistered()) Context().logging.Kestro().Error(message);
}

void DiceRollSystem::SetCurrentRoll(int value) {
    _currentRoll = value;
    // Raised after the store, so listeners read the new count, and raised even when the value did
    // not change.
    onCurrentRollChanged.Raise();
}

int DiceRollSystem::CurrentPlayer() const {
    return currentPlayerIndex ? currentPlayerIndex->Value() : 0;
}

const ScoreCard* DiceRollSystem::CurrentPlayerScoreCard() const {
    return _gameplayHandler ? _gameplayHandler->PlayerScoreCard(CurrentPlayer()) : nullptr;
}

DiceFaces DiceRollSystem::Faces() const {
    DiceFaces faces{};
    // Bounded by both sizes: a short dice list leaves zeros at the end, and surplus dice are
    // ignored.
    for (size_t i = 0; i < faces.size() && i < Dices.size(); ++i) faces[i] = Dices[i]->DiceValue;
    return faces;
}

void DiceRollSystem::Roll() {
    if (CurrentPlayer() != 0) {
        // Bonus as the target means no steering, so luckiness and aggressiveness have no effect
        // and are passed as 0.
        DiceRoll(false, DiceCombinationType::Bonus, 0, 0);
        return;
    }
    Roll(_playerLuckiness ? _playerLuckiness->Value() : 0.0f, 0.5f);
}

std::vector<ScoreCalculationBase*> DiceRollSystem::AvailableScoreCalculations() const {
    std::vector<ScoreCalculationBase*> available;
    const ScoreCard* card = CurrentPlayerScoreCard();
    // Without a card nothing is available, which later makes the target Bonus and the roll a plain
    // one.
    if (!card) return available;
    for (ScoreCalculationBase* rule : _scoreCalculations) {
        if (!rule || rule->Category() == DiceCombinationType::Bonus) continue;
        // Only the category counts, read in column 0.
        if (card->IsEmpty(DiceCombinationData(rule->Category(), 0))) available.push_back(rule);
    }
    return available;
}

void DiceRollSystem::Roll(float luckiness, float aggressiveness) {
    // Bonus rolls may have raised the count past the budget; a regular roll never goes beyond it.
    if (_currentRoll >= MaxRolls) return;
    std::vector<ScoreCalculationBase*> available = AvailableScoreCalculations();
    bool anyHeld =
        std::any_of(Dices.begin(), Dices.end(), [](const DiceBehavior* d) { return d->IsLocked(); });
    DiceCombinationType target;
    // With nothing held there is no plan to continue, so the target comes from the preference
    // order even on the second or third roll. Once a die is held, the target is worked out from
    // the dice on the table.
    if (_currentRoll == 0 || !anyHeld)
        target = GetFirstCombinationToPlay(available, aggressiveness);
    else
        target = CombinationsUtility::CalculateNextCombinationToPlay(*this, available, 0, 1, 0)
                     .diceCombinationType;
    DiceRoll(false, target, luckiness, aggressiveness);
}

void DiceRollSystem::DiceRoll(bool isBonusRoll, DiceCombinationType target, float luckiness,
                              float aggressiveness) {
    DiceRollConfigurationBase* config = active_;
    if (!config) {
        LogError("DiceRollSystem " + name + " has no active roll configuration; the roll is skipped");
        return;
    }
    // Permission comes before the overrides, so forced or lucky dice can't get round a refusal. A
    // refused roll leaves the count as it was and raises no _onDiceRoll.
    if (!config->CanRoll()) return;
    // An override has already raised the count and _onDiceRoll through the fixed-face Roll, so
    // going on here would count the roll twice.
    if (CheckDiceOverrides(isBonusRoll)) return;

    engine::Random& random = Context().random;
    // Ascending order matters: DieRoll takes the free dice below i as already rolled, and the
    // configuration's cap looks for the last free die in the same order.
    for (size_t i = 0; i < Dices.size(); ++i) {
        DiceBehavior& die = *Dices[i];
        if (die.IsLocked()) continue;
        // Luck is tested for each die separately, so one roll can mix steered and plain faces.
        if (target != DiceCombinationType::Bonus && LuckUtility::CheckLuck(luckiness, random) &&
            config->checkLuck) {
            int face = DieRoll(target, int(i), luckiness, aggressiveness);
            if (face == -1)
                die.Roll();
            else
                die.Roll(std::clamp(face, 1, 6));
        } else {
            die.Roll();
        }
    }
    // The count changes only after all dice have their faces, so a listener that reads Faces()
    // gets the finished roll.
    SetCurrentRoll(_currentRoll + 1);
    if (_onDiceRoll) _onDiceRoll->Invoke();
}

void DiceRollSystem::BonusRoll() {
    // The flag opens the way to the lucky roll, and the Bonus target keeps the dice plain if none
    // applies. MaxRolls is not consulted, so the extra roll works after the regular ones are used
    // up.
    DiceRoll(true, DiceCombinationType::Bonus, 0, 0);
}

void DiceRollSystem::RestartTurn() {
    DiceValueReset();
    // The holds must go before DiceRoll, because CanRoll refuses when all dice are held. The count
    // was set to 0 just above, so a completed roll leaves it at 1.
    DiceLockReset();
    restartTurnsUsed_ += 1;
    DiceRoll(false, DiceCombinationType::Bonus, 0, 0);
}

void DiceRollSystem::Roll(std::span<const int> values, bool checkLocked) {
    for (size_t i = 0; i < values.size() && i < Dices.size(); ++i) {
        DiceBehavior& die = *Dices[i];
        const int value = values[i];
        // A 0 is an instruction to keep the die's face, not a face to show.
        if ((checkLocked && die.IsLocked()) || value == 0) continue;
        // With values 0, 7, 3 the first die keeps its face, the 7 is logged and dropped, and the
        // third die shows 3. The call still counts as one roll.
        if (value < 0 || value > 6) {
            // Fixed faces bypass every rule, so a face no die can show is dropped here.
            LogError("Fixed roll ignores face " + std::to_string(value) + " for die " + std::to_string(i));
            continue;
        }
        die.ChangeDiceValue(value);
    }
    SetCurrentRoll(_currentRoll + 1);
    if (_onDiceRoll) _onDiceRoll->Invoke();
}

void DiceRollSystem::DiceValueReset() {
    SetCurrentRoll(0);
    for (DiceBehavior* die : Dices) die->Roll(0);
}

void DiceRollSystem::DiceLockReset() {
    onDiceLockReset.Raise();
    for (DiceBehavior* die : Dices) die->Reset();
}

void DiceRollSystem::Reset() {
    // A full reset also forgets the restarts used, unlike RestartTurn, which adds one.
    restartTurnsUsed_ = 0;
    DiceValueReset();
    DiceLockReset();
}

// Works like Reset but does not call DiceLockReset, so onDiceLockReset is not raised.
void DiceRollSystem::DiceReset() {
    restartTurnsUsed_ = 0;
    DiceValueReset();
}

void DiceRollSystem::SetDiceRollConfiguration(DiceRollConfigurationBase* diceRollConfiguration) {
    // A null pointer is stored as given; DiceRoll then logs an error and skips the roll until a
    // configuration is set.
    active_ = diceRollConfiguration;
}

void DiceRollSystem::ResetDiceConfiguration() {
    active_ = _defaultDiceRollConfiguration;
}

DiceCombinationType DiceRollSystem::GetFirstCombinationToPlay(
    const std::vector<ScoreCalculationBase*>& availableScoreCalculations, float aggressiveness) const {
    // At most one candidate per rule; fixed storage keeps the roll free of extra allocation.
    std::array<ScoreCalculationBase*, 64> candidates{};
    int n = 0;
    // Walking the preference list rather than the available rules gives the candidates their
    // order; a rule missing from the preference list is never a first target.
    for (ScoreCalculationBase* rule : _combinationWeights) {
        if (n == int(candidates.size())) break;
        if (std::find(availableScoreCalculations.begin(), availableScoreCalculations.end(), rule) !=
            availableScoreCalculations.end())
            candidates[size_t(n++)] = rule;
    }
    if (n == 0) return DiceCombinationType::Bonus;
    // High aggressiveness picks from the front of the list. For n = 4 and 0.5, the product 1.5
    // rounds to the even 2, giving the third candidate.
    int i = RoundToEvenClamped((1.0f - aggressiveness) * float(n - 1), 0, n - 1);
    // For n = 4 and aggressiveness 0, index 3 becomes 2. A lone candidate has index 0 and is kept.
    if (i != 0 && i == n - 1) i -= 1;
    return candidates[size_t(i)]->Category();
}

int DiceRollSystem::DieRoll(DiceCombinationType combination, int diceIndex, float luckiness,
                            float aggressiveness) {
    switch (combination) {
        case DiceCombinationType::Aces:
        case DiceCombinationType::Twos:
        case DiceCombinationType::Threes:
        case DiceCombinationType::Fours:
        case DiceCombinationType::Fives:
        case DiceCombinationType::Sixes:
            // Relies on Aces to Sixes having the enum values 0 to 5 in that order; Fours, with
            // value 3, gives face 4.
            return static_cast<int>(combination) + 1;
        case DiceCombinationType::ThreeOfAKind:
        case DiceCombinationType::FourOfAKind:
        case DiceCombinationType::Chance:
            // These categories have no fixed face, so steering goes for the highest one.
            return 6;
        case DiceCombinationType::FullHouse:
        case DiceCombinationType::SmallStraight:
        case DiceCombinationType::LargeStraight: {
            // Known faces: the free dice already rolled this roll, then every held die.
            std::array<int, kDiceCount> known{};
            size_t n = 0;
            // Free dice from diceIndex upward are left out because they still show the previous
            // roll. For index 2 with dice 1 and 4 held, the known faces are those of dice 0, 1 and
            // 4.
            for (int i = 0; i < diceIndex && size_t(i) < Dices.size(); ++i)
                if (!Dices[size_t(i)]->IsLocked() && n < known.size())
                    known[n++] = Dices[size_t(i)]->DiceValue;
            for (const DiceBehavior* d : Dices)
                if (d->IsLocked() && n < known.size()) known[n++] = d->DiceValue;
            std::span<const int> faces(known.data(), n);
            if (combination == DiceCombinationType::FullHouse)
                return CombinationDiceGenerator::FullHouseDieRoll(faces, luckiness, aggressiveness,
                                                                  Context().random);
            return CombinationDiceGenerator::Straight(faces);
        }
        case DiceCombinationType::Kestro: {
            std::array<int, kDiceCount> held{};
            size_t n = 0;
            for (const DiceBehavior* d : Dices)
                if (d->IsLocked() && n < held.size()) held[n++] = d->DiceValue;
            // Only held dice count here, so without any there is no face to match and
            // aggressiveness alone decides.
            if (n == 0) return DiceAggressivenessUtility::AggressiveFace(aggressiveness);
            // The least frequent held face; among equally rare ones, the one seen last.
            FaceGroups groups = GroupFacesBySize(std::span<const int>(held.data(), n));
            return groups[groups.size - 1].face;
        }
        default:
            // Bonus ends up here, and the caller answers -1 with a plain roll.
            return -1;
    }
}

std::vector<int> DiceRollSystem::CheckOverridesDebugMenu() const {
    if (!_debugOverrideDiceToggle || !_debugRollButton || !_debugOverrideDiceToggle->IsTrue()) return {};
    std::array<int, 5> dice = _debugRollButton->GetDice();
    // One unset die cancels the whole override, so a result that isn't empty has five nonzero
    // entries.
    if (std::find(dice.begin(), dice.end(), 0) != dice.end()) return {};
    return std::vector<int>(dice.begin(), dice.end());
}

bool DiceRollSystem::CheckDiceOverrides(bool isBonusRoll) {
    // Fixed faces are for the local player only; another player's roll is never replaced.
    if (CurrentPlayer() != 0) return false;
    std::vector<int> forced = CheckOverridesDebugMenu();
    if (!forced.empty()) {
        // Passing true keeps held dice as they are, so only free dice take the forced faces.
        Roll(std::span<const int>(forced), true);
        return true;
    }
    if (isBonusRoll && _luckyRollController && _luckyRollController->CheckLuckyRoll()) {
        std::vector<int> lucky = _luckyRollController->ApplyLuckyRoll();
        // An empty array means that no combination was built, and the bonus roll goes on as a
        // plain one.
        if (!lucky.empty()) {
            Roll(std::span<const int>(lucky), true);
            return true;
        }
    }
    return false;
}

std::array<int, kDiceCount> DiceRollSystem::GetArrayWithLockedDice() const {
    // Entries keep their die's position, which lets the builders fill the zeros and return the
    // array as die values.
    std::array<int, kDiceCount> held{};
    for (size_t i = 0; i < held.size() && i < Dices.size(); ++i)
        if (Dices[i]->IsLocked()) held[i] = Dices[i]->DiceValue;
    return held;
}

int DiceRollSystem::GetDiceMaskFromArray(std::span<const int> dice) {
    int mask = 0;
    for (int v : dice)
        if (v >= 1 && v <= 6) mask |= 1 << (v - 1);
    return mask;
}

int DiceRollSystem::GetDiceLockedMask() const {
    return GetDiceMaskFromArray(GetArrayWithLockedDice());
}

int DiceRollSystem::GetDifferentDiceLockedCount() const {
    int mask = GetDiceLockedMask(), count = 0;
    // Each step clears the lowest set bit: 18 becomes 16, then 0, so two different faces are
    // counted.
    for (; mask; mask &= mask - 1) ++count;
    return count;
}

int DiceRollSystem::GetMaxCountDiceLockedSameValue() const {
    std::array<int, 7> counts{};
    for (int v : GetArrayWithLockedDice())
        if (v >= 1 && v <= 6) ++counts[size_t(v)];
    // The search starts at index 1 because index 0 stands for no face; with nothing held the
    // maximum is 0.
    return *std::max_element(counts.begin() + 1, counts.end());
}

int DiceRollSystem::GetCountDiceLockedSameValue() const {
    int count = 0;
    for (const DiceBehavior* d : Dices) {
        if (!d->IsLocked()) continue;
        bool shared = std::any_of(Dices.begin(), Dices.end(), [d](const DiceBehavior* o) {
            // The other die need not be held: one held 4 beside a free 4 counts 1, while two held
            // 3s count 2.
            return o != d && o->DiceValue == d->DiceValue;
        });
        if (shared) ++count;
    }
    return count;
}

bool DiceRollSystem::IsDiceWithValueLocked(int value) const {
    return std::any_of(Dices.begin(), Dices.end(),
                       [value](const DiceBehavior* d) { return d->IsLocked() && d->DiceValue == value; });
}

// ---------------------------------------------------------------------------------------------------
// The lucky roll's builders

bool DiceRollSystem::IsSlotEmpty(DiceCombinationType type) const {
    const ScoreCard* card = CurrentPlayerScoreCard();
    const int* slot = card ? card->ScoreData.Find(DiceCombinationData(type, 0)) : nullptr;
    // A missing card or slot counts as not empty, so the combinations that depend on it are not
    // offered.
    return slot && *slot == ScoreCard::kEmpty;
}

std::vector<int> DiceRollSystem::RandomPositions() {
    return EnumerableExtensions::Shuffle(std::vector<int>{0, 1, 2, 3, 4}, Context().random);
}

bool DiceRollSystem::IsKestroPossible() const {
    // Zero or one distinct held face leaves five equal dice within reach. Unlike the other tests,
    // this one does not ask whether the card's slot is empty.
    return GetDifferentDiceLockedCount() < 2;
}

std::vector<int> DiceRollSystem::TryGetDiceForKestro() {
    return IsKestroPossible() ? GetDiceForKestro() : std::vector<int>{};
}

std::vector<int> DiceRollSystem::GetDiceForKestro() {
    int face = 0;
    for (int v : GetArrayWithLockedDice())
        if (v != 0) face = v;
    if (face == 0) face = Context().random.Range(1, 7);
    return std::vector<int>(kDiceCount, face);
}

bool DiceRollSystem::IsLargeStraightPossible() const {
    // Each held face must be unique, and 1 and 6 can't both be held, as no run of five contains
    // both.
    return IsSlotEmpty(DiceCombinationType::LargeStraight) && GetMaxCountDiceLockedSameValue() < 2 &&
           !(IsDiceWithValueLocked(1) && IsDiceWithValueLocked(6));
}

std::vector<int> DiceRollSystem::TryGetDiceForLargeStraight() {
    return IsLargeStraightPossible() ? GetDiceForLargeStraight() : std::vector<int>{};
}

std::vector<int> DiceRollSystem::GetDiceForLargeStraight() {
    auto held = GetArrayWithLockedDice();
    std::vector<int> dice(held.begin(), held.end());
    // A held 1 forces the run 1 to 5; otherwise 2 to 6 is used. Holding 2 and 3 leaves 4, 5 and 6
    // to place.
    const int first = IsDiceWithValueLocked(1) ? 1 : 2;
    std::vector<int> missing;
    for (int f = first; f < first + 5; ++f)
        if (!IsDiceWithValueLocked(f)) missing.push_back(f);
    // Shuffled so that the new faces don't always land in ascending die order.
    missing = EnumerableExtensions::Shuffle(std::move(missing), Context().random);
    for (int f : missing) {
        auto zero = std::find(dice.begin(), dice.end(), 0);
        if (zero == dice.end()) break;
        *zero = f;
    }
    return dice;
}

bool DiceRollSystem::IsFullHousePossible() const {
    // Four equal held dice leave no room for the pair, and three different faces can't fit into
    // two groups.
    return IsSlotEmpty(DiceCombinationType::FullHouse) && GetMaxCountDiceLockedSameValue() <= 3 &&
           GetDifferentDiceLockedCount() < 3;
}

std::vector<int> DiceRollSystem::TryGetDiceForFullHouse() {
    return IsFullHousePossible() ? GetDiceForFullHouse() : std::vector<int>{};
}

std::vector<int> DiceRollSystem::GetDiceForFullHouse() {
    auto held = GetArrayWithLockedDice();
    std::vector<int> dice(held.begin(), held.end());
    // Held faces by value in order of first occurrence, then largest group first (stable).
    std::vector<std::pair<int, int>> groups;  // face, count
    for (int v : held) {
        if (v == 0) continue;
        auto it = std::find_if(groups.begin(), groups.end(), [v](const auto& g) { return g.first == v; });
        if (it == groups.end())
            groups.emplace_back(v, 1);
        else
            ++it->second;
    }
    // Stability settles ties: with 5 and 3 held once each, in that order, 5 becomes the trio and 3
    // the pair.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    engine::Random& random = Context().random;
    int t = 0, ct = 0, p = 0, cp = 0;
    if (!groups.empty()) {
        t = groups[0].first;
        ct = groups[0].second;
    } else {
        t = random.Range(1, 7);
    }
    if (groups.size() >= 2) {
        p = groups[1].first;
        cp = groups[1].second;
    } else {
        // The pair must differ from the trio's face, or the result would be five of a kind.
        p = RandomUtility::RandomExcept(random, 1, 7, t);
    }
    const std::vector<int> order = RandomPositions();
    // Writes one face into the first still-zero place of the random order, and does nothing when
    // no place is left.
    auto write = [&](int face) {
        for (int position : order)
            if (dice[size_t(position)] == 0) {
                dice[size_t(position)] = face;
                return;
            }
    };
    // Holding 4, 2, 4 starts with ct = 2 and cp = 1, so one 4 and one 2 are written to the two
    // free dice. With at most two held faces and no group above three, the writes match the free
    // places exactly.
    for (; ct < 3; ++ct) write(t);
    for (; cp < 2; ++cp) write(p);
    return dice;
}

namespace {
// Distinct faces of `mask` outside the window.
int FacesOutside(int mask, int window) {
    // For the held faces 1, 5 and 6 (mask 49) and window 15, the bits left are 48, which makes 2.
    return BinaryUtility::CountBits(mask & ~window);
}
}  // namespace

bool DiceRollSystem::IsSmallStraightPossible() const {
    if (!IsSlotEmpty(DiceCombinationType::SmallStraight)) return false;
    const int s = GetCountDiceLockedSameValue();
    if (s > 2) return false;
    const int mask = GetDiceLockedMask();
    return std::any_of(_diceMasksSmallStraight.begin(), _diceMasksSmallStraight.end(),
                       [&](int window) { return FacesOutside(mask, window) <= 2 - s; });
}

std::vector<int> DiceRollSystem::TryGetDiceForSmallStraight() {
    return IsSmallStraightPossible() ? GetDiceForSmallStraight() : std::vector<int>{};
}

std::vector<int> DiceRollSystem::GetDiceForSmallStraight() {
    auto held = GetArrayWithLockedDice();
    std::vector<int> dice(held.begin(), held.end());
    const int mask = GetDiceLockedMask();
    std::array<int, 7> counts{};
    for (int v : held)
        if (v != 0) ++counts[size_t(v)];
    int b = 0;
    for (int f = 1; f <= 6; ++f)
        if (counts[size_t(f)] >= 2) b += counts[size_t(f)];
    const std::vector<int> order = RandomPositions();
    for (int window : _diceMasksSmallStraight) {
        if (FacesOutside(mask, window) > 2 - b) continue;
        for (int f = 1; f <= 6; ++f) {
            // Skips faces outside the window and faces that a held die already supplies.
            if (!(window & (1 << (f - 1))) || (mask & (1 << (f - 1)))) continue;
            auto position =
                std::find_if(order.begin(), order.end(), [&](int i) { return dice[size_t(i)] == 0; });
            if (position == order.end()) break;
            dice[size_t(*position)] = f;
        }
        // Only the first accepted window is built, lowest first. With nothing held that is 1 to 4,
        // and the fifth entry stays 0, so that die keeps its face.
        break;
    }
    return dice;
}

}  // namespace kestro
