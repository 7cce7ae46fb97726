#pragma once
// Reports the local player's achievements to the maker's rewards app as named milestones, through the
// command bus; without the rewards-app bridge registered nothing happens.
//
//   handler.SendLevelEndMilestoneEvent("draw");            // "level_lost"
//   mode._movarinMilestonesHandler = [&](ScoreCalculationBase& rule) {
//       handler.SendCombinationPlayMilestoneEvent(rule); };  // the local player's commits (a rule is an
//                                                             // IScoredCategory)
#include <string>

#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Facade.h"
#include "foundation/IScoredCategory.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

KESTRO_COMMAND_GROUP(MovarinCommands)
// Parameter: std::string, the milestone name.
static const MovarinCommands FireMilestone;
KESTRO_END_COMMAND_GROUP

namespace movarin_milestones {
inline constexpr const char* LevelWin = "level_win";
inline constexpr const char* LevelLost = "level_lost";
inline constexpr const char* BonusPointsAchieved = "bonus_points_achieved";
inline constexpr const char* GoodDiceRoll = "good_dice_roll";
inline constexpr const char* KestroDiceRoll = "kestro_dice_roll";
}  // namespace movarin_milestones

class MovarinMilestonesHandler : public Asset {
  public:
    Required<IntEvent> _onBonusReceived{"_onBonusReceived"};
    Required<IntVariable> _currentPlayerIndex{"_currentPlayerIndex"};

    void OnEnable() override;
    void OnDisable() override;

    void SendMilestoneEvent(const std::string& milestone);
    // "level_win" for the status "win", "level_lost" for any other.
    void SendLevelEndMilestoneEvent(const std::string& status);
    // The column is not consulted: any bonus of the local player counts.
    void OnBonusReceived(int column);
    // Judged by the category's own score of the current dice; call only for the local player.
    void SendCombinationPlayMilestoneEvent(const IScoredCategory& scoreCalculation);

  private:
    Subscription bonusSub_;
};

}  // namespace kestro
