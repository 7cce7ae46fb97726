/*
 * Reports the player's progress within a tutorial step to analytics as "roll", "select" and
 * "board" substeps. Initialize subscribes to the dice, score and tutorial events, and the
 * tutorial's end or OnDisable drops those subscriptions together.
 */
#include "tutorial/TutorialEventsHandler.h"

#include "dice/DiceBehavior.h"
#include "dice/DiceRollSystem.h"
#include "foundation/AnalyticsEventsHandler.h"
#include "tutorial/TutorialSystem.h"

namespace kestro {

void TutorialEventsHandler::Initialize() {
    // Clearing first keeps a repeated Initialize from reporting each event twice.
    subs_.Clear();
    _isInitialized = true;
    subs_ += _onDiceRoll->Subscribe([this] {
        _analyticsEventsHandler->TutorialSubstep(_tutorialSystem->currentStep, "roll",
                                                 _diceRollSystem->CurrentRoll());
    });
    for (DiceBehavior* die : _diceRollSystem->Dices)
        subs_ += die->OnDiceLockChanged.Add([this](const bool&) { OnDiceLockChanged(); });
    subs_ += _onScoreCalculationChanged->Subscribe([this](ScoreCalculationBase* const&) {
        _analyticsEventsHandler->TutorialSubstep(_tutorialSystem->currentStep, "board", -1);
    });
    subs_ += _tutorialSystem->onTutorialEnd.Add([this] { OnTutorialEnd(); });
}

void TutorialEventsHandler::OnDiceLockChanged() {
    const TutorialStepDice* step = _tutorialSystem->CurrentDiceStep();
    if (!step) return;
    const int rolls = _diceRollSystem->CurrentRoll();
    if (rolls >= int(step->diceRolls.size())) return;
    const DiceRoll& next = step->diceRolls[size_t(rolls)];
    // Looks only for kept dice (-1) still unlocked; extra locked dice don't hold back the report,
    // though they do block the roll in CanRoll.
    for (DiceBehavior* die : _diceRollSystem->Dices)
        if (next.diceValue[size_t(die->DiceIndex())] == -1 && !die->IsLocked()) return;
    _analyticsEventsHandler->TutorialSubstep(_tutorialSystem->currentStep, "select", rolls);
}

void TutorialEventsHandler::OnTutorialEnd() {
    _isInitialized = false;
    // This drops the onTutorialEnd subscription too, so reporting resumes only after another
    // Initialize.
    subs_.Clear();
}

void TutorialEventsHandler::OnDisable() {
    if (_isInitialized) OnTutorialEnd();
}

}  // namespace kestro
