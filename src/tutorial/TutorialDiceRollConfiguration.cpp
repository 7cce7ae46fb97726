/*
 * Answers the dice questions of a match from the tutorial's current step. The count of rolls made
 * doubles as the index of the next scripted roll, so the methods agree on one entry of diceRolls
 * until the count reaches its size. Without a dice step they defer to the base class, though
 * ToggleLock does so only past the list.
 */
#include "tutorial/TutorialDiceRollConfiguration.h"

#include "dice/DiceBehavior.h"
#include "dice/DiceRollSystem.h"
#include "dice/ScoreCalculationBase.h"
#include "tutorial/TutorialSystem.h"

namespace kestro {

bool TutorialDiceRollConfiguration::PastTheList() const {
    return _tutorialSystem->currentStep >= int(_tutorialSystem->tutorialSteps.size());
}

const TutorialStepDice* TutorialDiceRollConfiguration::DiceStep() const {
    return _tutorialSystem->CurrentDiceStep();
}

int TutorialDiceRollConfiguration::RollsMade() const {
    return _diceRollSystem->CurrentRoll();
}

int TutorialDiceRollConfiguration::CalculateRoll(DiceBehavior& die) {
    const TutorialStepDice* step = DiceStep();
    const int rolls = RollsMade();
    if (!step || rolls >= int(step->diceRolls.size())) return DiceRollConfigurationBase::CalculateRoll(die);
    // DiceIndex is not range-checked, so each scripted roll needs a value for every die.
    return step->diceRolls[size_t(rolls)].diceValue[size_t(die.DiceIndex())];
}

bool TutorialDiceRollConfiguration::ToggleLock(DiceBehavior& die, bool isLocked) {
    if (PastTheList()) return DiceRollConfigurationBase::ToggleLock(die, isLocked);
    const TutorialStepDice* step = DiceStep();
    // The end of the list is handled above, so null here means a step without dice.
    if (!step) return isLocked;
    const int rolls = RollsMade();
    if (rolls >= int(step->diceRolls.size())) return isLocked;
    // With next values {-1, 4}, die 0 gets true whatever isLocked says, while die 1 gets isLocked
    // back.
    return step->diceRolls[size_t(rolls)].diceValue[size_t(die.DiceIndex())] == -1 || isLocked;
}

bool TutorialDiceRollConfiguration::CheckCalculation(ScoreCalculationBase& scoreCalculation) {
    const TutorialStepDice* step = DiceStep();
    if (!step) return DiceRollConfigurationBase::CheckCalculation(scoreCalculation);
    return scoreCalculation.DiceCombination == DiceCombinationData(step->diceCombinationType, 0) &&
           RollsMade() == int(step->diceRolls.size());
}

bool TutorialDiceRollConfiguration::CanRoll() {
    const TutorialStepDice* step = DiceStep();
    if (!step) return DiceRollConfigurationBase::CanRoll();
    const int rolls = RollsMade();
    if (rolls >= int(step->diceRolls.size())) return false;
    const DiceRoll& next = step->diceRolls[size_t(rolls)];
    // Locks must match both ways: for {-1, 5}, die 0 must be locked and die 1 free.
    for (DiceBehavior* die : _diceRollSystem->Dices)
        if (die->IsLocked() != (next.diceValue[size_t(die->DiceIndex())] == -1)) return false;
    return true;
}

}  // namespace kestro
