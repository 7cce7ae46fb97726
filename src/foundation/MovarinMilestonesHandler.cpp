/*
 * Translates game results into milestone names and sends each through SendMilestoneEvent to the
 * command facade. Level ends and scored combinations arrive by direct call, while bonuses arrive
 * through an event subscribed to between OnEnable and OnDisable.
 */
#include "foundation/MovarinMilestonesHandler.h"

#include "foundation/GameContext.h"

namespace kestro {

const MovarinCommands MovarinCommands::FireMilestone("FireMilestone");

void MovarinMilestonesHandler::OnEnable() {
    // An unassigned event is tolerated: no bonus milestones are sent, and the other senders still
    // work.
    if (_onBonusReceived)
        bonusSub_ = _onBonusReceived->Subscribe([this](int column) { OnBonusReceived(column); });
}

void MovarinMilestonesHandler::OnDisable() {
    bonusSub_.Reset();
}

void MovarinMilestonesHandler::SendMilestoneEvent(const std::string& milestone) {
    Context().facade.Execute(MovarinCommands::FireMilestone, milestone);
}

void MovarinMilestonesHandler::SendLevelEndMilestoneEvent(const std::string& status) {
    SendMilestoneEvent(status == "win" ? movarin_milestones::LevelWin : movarin_milestones::LevelLost);
}

void MovarinMilestonesHandler::OnBonusReceived(int) {
    // Index 0 is the local player; bonuses raised during another player's turn are ignored.
    if (_currentPlayerIndex->Value() == 0) SendMilestoneEvent(movarin_milestones::BonusPointsAchieved);
}

void MovarinMilestonesHandler::SendCombinationPlayMilestoneEvent(const IScoredCategory& scoreCalculation) {
    // A zero score means the dice earned nothing in this category, so even a five of a kind entry
    // sends no milestone.
    if (scoreCalculation.CalculateScore() == 0) return;
    const int category = scoreCalculation.CategoryIndex();
    // Three of a kind up to the large straight: the strong lower-section categories.
    if (category >= card_category::ThreeOfAKind && category <= card_category::LargeStraight)
        SendMilestoneEvent(movarin_milestones::GoodDiceRoll);
    else if (category == card_category::FiveOfAKind)
        SendMilestoneEvent(movarin_milestones::KestroDiceRoll);
}

}  // namespace kestro
