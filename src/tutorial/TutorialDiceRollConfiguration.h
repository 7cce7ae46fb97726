#pragma once
// The dice rules of the guided first match. On a dice step every roll shows the scripted faces, only
// the dice the next scripted roll keeps (-1) can be held, a roll comes only when exactly those are
// held, and only the step's target row can be chosen, after the last scripted roll. Outside dice steps
// the holds stay as they are and any row passes; past the last step every rule is the default one.
#include "dice/DiceRollConfigurationBase.h"

namespace kestro {

class TutorialStepDice;
class TutorialSystem;

class TutorialDiceRollConfiguration : public DiceRollConfigurationBase {
  public:
    Required<TutorialSystem> _tutorialSystem{"_tutorialSystem"};

    int CalculateRoll(DiceBehavior& die) override;
    bool ToggleLock(DiceBehavior& die, bool isLocked) override;
    bool CheckCalculation(ScoreCalculationBase& scoreCalculation) override;
    bool CanRoll() override;

  private:
    bool PastTheList() const;
    // The current step when it is a dice step, else null.
    const TutorialStepDice* DiceStep() const;
    int RollsMade() const;
};

}  // namespace kestro
