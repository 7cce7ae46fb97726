#include "foundation/MovarinMilestonesHandler.h"

#include "dice/ScoreCalculationBase.h"
#include "foundation/GameContext.h"

namespace kestro {

const MovarinCommands MovarinCommands::FireMilestone("FireMilestone");

void MovarinMilestonesHandler::OnEnable() {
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
    if (_currentPlayerIndex && _currentPlayerIndex->Value() == 0)
        SendMilestoneEvent(movarin_milestones::BonusPointsAchieved);
}

void MovarinMilestonesHandler::SendCombinationPlayMilestoneEvent(
    const ScoreCalculationBase& scoreCalculation) {
    if (scoreCalculation.CalculateScore() == 0) return;
    switch (scoreCalculation.Category()) {
        case DiceCombinationType::ThreeOfAKind:
        case DiceCombinationType::FourOfAKind:
        case DiceCombinationType::FullHouse:
        case DiceCombinationType::SmallStraight:
        case DiceCombinationType::LargeStraight:
            SendMilestoneEvent(movarin_milestones::GoodDiceRoll);
            break;
        case DiceCombinationType::Kestro:
            SendMilestoneEvent(movarin_milestones::KestroDiceRoll);
            break;
        default:
            break;
    }
}

}  // namespace kestro
