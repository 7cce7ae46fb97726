#pragma once
// The lucky roll: on a bonus roll of the local player in the online-looking mode, after a losing streak,
// while trailing by a margin, after several bonus rolls in one match, or on the very first bonus roll,
// the free dice are set to the first of five of a kind, large straight, full house and small straight
// that the held dice still allow. A remote document switches it on and sets its thresholds.
//
//   dice._luckyRollController = &controller;   // the roll engine asks it on every bonus roll of player 0
#include <map>
#include <vector>

#include "dice/ILuckyRollController.h"
#include "engine/Json.h"
#include "foundation/Asset.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class DiceRollSystem;
class EndGameHandler;
class GameModeBase;
class GameplayHandler;

struct LuckyRollData {
    bool luckyRollEnabled = false;
    int unlockLevel = 0;
    int luckyRollLost = 0;
    int luckyRollScoreDiff = 0;
    int luckyRollBonusRolls = 0;
    int luckyRollBonusRollsWeightIncrease = 0;
    bool luckyRollFirstBonus = false;
};
void to_json(engine::OrderedJson& j, const LuckyRollData& d);
// Absent keys keep their defaults; a key of the wrong type fails the whole document.
void from_json(const engine::OrderedJson& j, LuckyRollData& d);

class LuckyRollVariableConfigurable : public RecordVariable_Configurable<LuckyRollData> {};

enum class LuckyRollCondition { Lost = 0, ScoreDiff = 1, BonusRolls = 2, FirstBonusRoll = 3 };

class LuckyRollController : public Asset, public ILuckyRollController {
  public:
    Required<LuckyRollVariableConfigurable> _luckyRollVariable{"_luckyRollVariable"};
    Required<IntVariable> _luckyRollGamesLost{"_luckyRollGamesLost"};
    Required<BoolVariable> _luckyRollFirstBonusRoll{"_luckyRollFirstBonusRoll"};
    Required<IntVariable> _currentLevel{"_currentLevel"};
    Required<SimpleEvent> _onMatchCompleted{"_onMatchCompleted"};
    Required<SimpleEvent> _onGameStartEvent{"_onGameStartEvent"};
    Required<EndGameHandler> _endGameHandler{"_endGameHandler"};
    Required<GameplayHandler> _gameplayHandler{"_gameplayHandler"};
    Required<DiceRollSystem> _diceRollSystem{"_diceRollSystem"};
    Required<GameModeBase> _gameModeOnline{"_gameModeOnline"};

    std::map<LuckyRollCondition, bool> _conditions{{LuckyRollCondition::Lost, false},
                                                   {LuckyRollCondition::ScoreDiff, false},
                                                   {LuckyRollCondition::BonusRolls, false},
                                                   {LuckyRollCondition::FirstBonusRoll, false}};
    int _bonusRollsUsed = 0;
    int _weight = 0;

    void OnEnable() override;
    void OnDisable() override;

    bool CheckLuckyRoll() override;
    std::vector<int> ApplyLuckyRoll() override;
    std::vector<int> GetDiceOverride(bool isBonusRoll);

    bool CheckConditions();
    bool CheckLostCondition();
    bool CheckScoreDiffCondition();
    bool CheckBonusRollsCondition();
    bool CheckFirstBonusRollCondition();
    bool CheckWeight();
    void TriggerAnalyticsEvent();
    void ResetLuckyRollProgress();

  private:
    void OnMatchCompleted();
    SubscriptionBag subscriptions_;
};

}  // namespace kestro
