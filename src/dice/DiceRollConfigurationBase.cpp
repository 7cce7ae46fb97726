/*
 * Draws a plain face for a free die and applies the five-of-a-kind cap to it.
 * CheckForMultipleKestro redraws only when the face would complete five equal dice and the
 * player's card has reached its limit. Dice must be rolled in ascending index order, because the
 * test reads the other dice as they stand.
 */
#include "dice/DiceRollConfigurationBase.h"

#include <algorithm>
#include <array>
#include <climits>

#include "dice/DiceBehavior.h"
#include "dice/DiceRollSystem.h"
#include "dice/IDiceGameplayHandler.h"
#include "foundation/GameContext.h"

namespace kestro {

int DiceRollConfigurationBase::CurrentPlayer() const {
    return _currentPlayer ? _currentPlayer->Value() : 0;
}

int DiceRollConfigurationBase::CalculateRoll(DiceBehavior& die) {
    int face = Context().random.Range(1, 7);
    return CheckForMultipleKestro(face, die);
}

bool DiceRollConfigurationBase::ToggleLock(DiceBehavior&, bool isLocked) {
    return !isLocked;
}

bool DiceRollConfigurationBase::CheckCalculation(ScoreCalculationBase&) {
    return true;
}

bool DiceRollConfigurationBase::CanRoll() {
    const auto& dice = _diceRollSystem->Dices;
    // all_of is true for an empty list, so a system without dice refuses the roll too.
    bool allHeld = std::all_of(dice.begin(), dice.end(), [](const DiceBehavior* d) { return d->IsLocked(); });
    if (!allHeld) return true;
    if (_onWrongRoll) _onWrongRoll->Invoke();
    return false;
}

int DiceRollConfigurationBase::CheckForMultipleKestro(int value, DiceBehavior& die) {
    if (IsDiceRollKestro(value, die) && CheckKestroLimit()) return GenerateRandomValueExcept(value);
    return value;
}

bool DiceRollConfigurationBase::IsDiceRollKestro(int value, const DiceBehavior& die) const {
    // Face 0 is a blank die, so five blanks never count as five of a kind.
    if (value == 0 || !_diceRollSystem) return false;
    const auto& dice = _diceRollSystem->Dices;
    auto lastFree =
        std::find_if(dice.rbegin(), dice.rend(), [](const DiceBehavior* d) { return !d->IsLocked(); });
    // An earlier free die is left alone, since a later one can still break the set. With 4 4 4
    // free 4, the fourth die is the last free one, and a 4 on it completes the set.
    if (lastFree == dice.rend() || *lastFree != &die) return false;
    return std::all_of(dice.begin(), dice.end(),
                       [&](const DiceBehavior* d) { return d == &die || d->DiceValue == value; });
}

bool DiceRollConfigurationBase::CheckKestroLimit() const {
    const ScoreCard* card = _gameplayHandler ? _gameplayHandler->PlayerScoreCard(CurrentPlayer()) : nullptr;
    int scored = card ? card->CountFiveOfAKinds() : 0;
    return scored >= GetKestroLimit();
}

int DiceRollConfigurationBase::GetKestroLimit() const {
    bool local = CurrentPlayer() == 0 || (_gameplayHandler && _gameplayHandler->IsLocalMultiplayerMode());
    // INT_MAX means no cap, as a card's count can't reach it.
    if (local) return _kestroLimitPerMatchPlayer && _kestroLimitPerMatchPlayer->Value() ? 2 : INT_MAX;
    return _kestroLimitPerMatchBot && _kestroLimitPerMatchBot->Value() ? 1 : INT_MAX;
}

int DiceRollConfigurationBase::GenerateRandomValueExcept(int value) {
    // Leaving out 3 gives n = 5 and the faces 1, 2, 4, 5, 6, so one draw is enough.
    std::array<int, 6> faces{};
    int n = 0;
    for (int f = 1; f <= 6; ++f)
        if (f != value) faces[size_t(n++)] = f;
    return faces[size_t(Context().random.Range(0, n))];
}

}  // namespace kestro
