#pragma once
// The game's own analytics events: match start and end, progress over the first games, interactions,
// the reward popup's choices, every spending and earning of a currency, and the tutorial's steps.
// Events with parameters go through CustomAnalyticsShortcuts (the command bus); parameterless ones
// straight to the analytics service.
//
//   handler._match = &matchSource; handler._playerLuckiness = &luckiness; ...
//   handler.ResourceSinkEvent("booster_bonus_roll", "currency_dice", 5, 12);
//
// Values (totals, balances, level, language) are read when each event is built; what they need of the
// match, the games played and the opponent comes through IMatchAnalyticsSource.
#include <string>
#include <vector>

#include "engine/Analytics.h"
#include "foundation/Analytics.h"
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/IMatchAnalyticsSource.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class MovarinMilestonesHandler;

class AnalyticsEventsHandler : public Asset {
  public:
    Required<SimpleEvent> _onGameSetupCompleted{"_onGameSetupCompleted"};
    // The match hub, the games played and the opponent, as the analytics read them.
    Required<IMatchAnalyticsSource> _match{"_match"};
    Required<FloatVariable> _playerLuckiness{"_playerLuckiness"};
    // The dice currency; only its balance is read.
    Required<IntVariable> _diceCurrency{"_diceCurrency"};
    Required<IntVariable> _bonusRollsApplied{"_bonusRollsApplied"};
    Required<IntVariable> _restartTurnsApplied{"_restartTurnsApplied"};
    Required<IntVariable> _diceCurrencyPurchased{"_diceCurrencyPurchased"};
    Required<StringVariable> _currentLanguage{"_currentLanguage"};
    Required<MovarinMilestonesHandler> _movarinMilestonesHandler{"_movarinMilestonesHandler"};
    Required<IntVariable> _currentLevel{"_currentLevel"};
    std::vector<int> _levels = {10, 20, 30, 50, 100, 150, 200};
    // The analytics service for parameterless events; none: they go through the command bus instead.
    Optional<engine::AnalyticsSink> _analyticsService{"_analyticsService"};

    void OnEnable() override;
    void OnDisable() override;

    void LogEvent(const std::string& eventName, std::vector<Parameter> parameters);
    void LogEvent(const std::string& eventName);

    // "game_start".
    void OnGamemodeSetupCompleted();
    // The level-end milestone, "game_end" and possibly "progress_complete_{n}"; call after the match has
    // been counted.
    void OnGameEnd();
    void InteractEvent(const std::string& screen, const std::string& action);
    void RewardPopupActionCollect(bool adsAvailable, const std::string& rewardType);
    void RewardPopupActionDouble(const std::string& rewardType);
    void ResourceSinkEvent(const std::string& type, const std::string& currencyType, int amount,
                           int preSinkBalance);
    void ResourceSourceEvent(const std::string& type, const std::string& currencyType, int amount,
                             int preSourceBalance);
    void TutorialStep(int step);
    void TutorialSubstep(int step, const std::string& substepName, int substep);
    void TutorialPractice();
    void TutorialSkip();

  private:
    int TotalGames() const;
    int ModeGames() const;
    std::string ModeName() const;
    int DiceBalance() const;
    std::string Language() const;
    bool IsBotMode() const;
    bool IsOpponentMode() const;
    int TotalScore(int playerIndex) const;
    void AddPersonality(std::vector<Parameter>& parameters) const;
    void SendResourceEvent(const char* eventName, const char* balanceName, const std::string& type,
                           const std::string& currencyType, int amount, int preBalance);

    Subscription setupSub_;
};

// A scene component bound to authored UI events: sends the interaction event with its two texts.
class AnalyticsInteractEvent {
  public:
    AnalyticsEventsHandler* _analyticsEventsHandler = nullptr;
    std::string screen;
    std::string action;
    void FireEvent() const {
        if (_analyticsEventsHandler) _analyticsEventsHandler->InteractEvent(screen, action);
    }
};

}  // namespace kestro
