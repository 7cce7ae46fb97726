/*
 * Decides on a bonus roll whether the dice are overridden, and picks the faces. GetDiceOverride
 * first calls CheckLuckyRoll, which counts the roll, evaluates the four conditions and, unless it
 * is the first-bonus case, raises a weight and draws against it; ApplyLuckyRoll then asks the dice
 * system for a reachable combination. The results in _conditions are kept for the analytics event.
 * The roll count and the weight belong to one match and are cleared by the start event, while the
 * count of lost games runs across matches.
 */
#include "match/LuckyRollController.h"

#include <climits>

#include "dice/DiceRollSystem.h"
#include "foundation/Analytics.h"
#include "foundation/GameContext.h"
#include "match/EndGameHandler.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"

namespace kestro {

void to_json(engine::OrderedJson& j, const LuckyRollData& d) {
    j = engine::OrderedJson{{"luckyRollEnabled", d.luckyRollEnabled},
                            {"unlockLevel", d.unlockLevel},
                            {"luckyRollLost", d.luckyRollLost},
                            {"luckyRollScoreDiff", d.luckyRollScoreDiff},
                            {"luckyRollBonusRolls", d.luckyRollBonusRolls},
                            {"luckyRollBonusRollsWeightIncrease", d.luckyRollBonusRollsWeightIncrease},
                            {"luckyRollFirstBonus", d.luckyRollFirstBonus}};
}

namespace {
// An absent key leaves the target untouched. Types are strict: a 1 for a boolean key throws, as
// does a number outside the int range.
template <class T>
void ReadMember(const engine::OrderedJson& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) throw std::invalid_argument(std::string(key) + " is not true or false");
        out = it->template get<bool>();
    } else {
        auto value = engine::JsonToInteger<int>(*it);
        if (!value) throw std::invalid_argument(std::string(key) + " is not a 32-bit integer");
        out = *value;
    }
}
}  // namespace

// Members are filled one after another, so those read before a bad key are already changed in d
// when the exception leaves.
void from_json(const engine::OrderedJson& j, LuckyRollData& d) {
    if (!j.is_object()) throw std::invalid_argument("the lucky-roll document is not an object");
    ReadMember(j, "luckyRollEnabled", d.luckyRollEnabled);
    ReadMember(j, "unlockLevel", d.unlockLevel);
    ReadMember(j, "luckyRollLost", d.luckyRollLost);
    ReadMember(j, "luckyRollScoreDiff", d.luckyRollScoreDiff);
    ReadMember(j, "luckyRollBonusRolls", d.luckyRollBonusRolls);
    ReadMember(j, "luckyRollBonusRollsWeightIncrease", d.luckyRollBonusRollsWeightIncrease);
    ReadMember(j, "luckyRollFirstBonus", d.luckyRollFirstBonus);
}

void LuckyRollController::OnEnable() {
    subscriptions_.Clear();
    subscriptions_ += _onGameStartEvent->Subscribe([this] {
        _bonusRollsUsed = 0;
        _weight = 0;
    });
    subscriptions_ += _onMatchCompleted->Subscribe([this] { OnMatchCompleted(); });
}

void LuckyRollController::OnDisable() {
    subscriptions_.Clear();
}

// Only matches of the online mode move the losing streak: a win ends it, a loss adds one, a draw
// keeps it.
void LuckyRollController::OnMatchCompleted() {
    if (_gameplayHandler->gameMode() != _gameModeOnline.get()) return;
    switch (_endGameHandler->GetEndGameState()) {
        case EndGameState::Win:
            _luckyRollGamesLost->SetValue(0);
            break;
        case EndGameState::Lose:
            if (_luckyRollGamesLost->Value() < INT_MAX)
                _luckyRollGamesLost->SetValue(_luckyRollGamesLost->Value() + 1);
            break;
        case EndGameState::Draw:
            break;
    }
}

bool LuckyRollController::CheckLostCondition() {
    return _conditions[LuckyRollCondition::Lost] =
               _luckyRollGamesLost->Value() >= _luckyRollVariable->Value().luckyRollLost;
}

bool LuckyRollController::CheckScoreDiffCondition() {
    // The difference of two ints may not fit an int, hence 64 bits. With totals of 210 for player
    // 1 and 170 for player 0 the lead is 40, which meets a threshold of 40.
    const int64_t lead = int64_t(_gameplayHandler->GetTotalScoreForPlayer(1)) -
                         int64_t(_gameplayHandler->GetTotalScoreForPlayer(0));
    return _conditions[LuckyRollCondition::ScoreDiff] =
               lead >= _luckyRollVariable->Value().luckyRollScoreDiff;
}

// CheckLuckyRoll has already counted the current roll, so a threshold of 3 is met on the third
// bonus roll itself.
bool LuckyRollController::CheckBonusRollsCondition() {
    return _conditions[LuckyRollCondition::BonusRolls] =
               _bonusRollsUsed >= _luckyRollVariable->Value().luckyRollBonusRolls;
}

bool LuckyRollController::CheckFirstBonusRollCondition() {
    return _conditions[LuckyRollCondition::FirstBonusRoll] =
               !_luckyRollFirstBonusRoll->Value() && _diceRollSystem->GetDifferentDiceLockedCount() < 2;
}

bool LuckyRollController::CheckConditions() {
    // Every condition is evaluated, so the analytics event reports each of them.
    const bool lost = CheckLostCondition();
    const bool score = CheckScoreDiffCondition();
    const bool bonus = CheckBonusRollsCondition();
    const bool first = CheckFirstBonusRollCondition();
    return lost || score || bonus || first;
}

bool LuckyRollController::CheckWeight() {
    return _weight >= Context().random.Range(0, 101);
}

// Changes state on each call in the online mode while the feature is on, so it has to be called
// once per bonus roll.
bool LuckyRollController::CheckLuckyRoll() {
    if (_gameplayHandler->gameMode() != _gameModeOnline.get() ||
        !_luckyRollVariable->Value().luckyRollEnabled)
        return false;
    if (_bonusRollsUsed < INT_MAX) ++_bonusRollsUsed;
    if (!CheckConditions()) return false;
    // The first-bonus case is settled before the level test and the draw, so neither can hold it
    // back. The flag set here closes the condition for later rolls.
    if (_conditions[LuckyRollCondition::FirstBonusRoll]) {
        _luckyRollFirstBonusRoll->SetValue(true);
        return true;
    }
    if (_currentLevel->Value() < _luckyRollVariable->Value().unlockLevel) return false;
    // The weight grows before the draw. With an increase of 10, three qualifying rolls in a row
    // that do not fire draw with 10, 20 and 30. The sum is taken in 64 bits and clamped because
    // the increase comes from a document.
    const int64_t weight = int64_t(_weight) + _luckyRollVariable->Value().luckyRollBonusRollsWeightIncrease;
    _weight = int(std::clamp<int64_t>(weight, INT_MIN, INT_MAX));
    return CheckWeight();
}

// An empty answer means that the held dice allow none of the four combinations; the weight and the
// counters then stay as they are.
std::vector<int> LuckyRollController::ApplyLuckyRoll() {
    DiceRollSystem& dice = *_diceRollSystem;
    std::vector<int> faces = dice.TryGetDiceForKestro();
    if (faces.empty()) faces = dice.TryGetDiceForLargeStraight();
    if (faces.empty()) faces = dice.TryGetDiceForFullHouse();
    if (faces.empty()) faces = dice.TryGetDiceForSmallStraight();
    if (faces.empty()) return {};
    TriggerAnalyticsEvent();
    ResetLuckyRollProgress();
    return faces;
}

std::vector<int> LuckyRollController::GetDiceOverride(bool isBonusRoll) {
    // The order of the test matters: an ordinary roll must not reach CheckLuckyRoll, which would
    // count it as a bonus roll.
    if (isBonusRoll && CheckLuckyRoll()) return ApplyLuckyRoll();
    return {};
}

void LuckyRollController::TriggerAnalyticsEvent() {
    auto text = [this](LuckyRollCondition c) { return std::string(_conditions[c] ? "true" : "false"); };
    CustomAnalyticsShortcuts::LogEvent(Context().facade, "lucky_draw_triggered",
                                       {{"rounds_lost", text(LuckyRollCondition::Lost)},
                                        {"score_diff", text(LuckyRollCondition::ScoreDiff)},
                                        {"bonus_rolls", text(LuckyRollCondition::BonusRolls)},
                                        {"first_bonus_roll", text(LuckyRollCondition::FirstBonusRoll)}});
}

// Starts the build-up over after a lucky roll, the losing streak included. The first-bonus flag is
// left alone.
void LuckyRollController::ResetLuckyRollProgress() {
    _bonusRollsUsed = 0;
    _weight = 0;
    _luckyRollGamesLost->SetValue(0);
}

}  // namespace kestro
