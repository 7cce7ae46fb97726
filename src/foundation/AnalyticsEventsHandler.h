#pragma once
// The game's own analytics events: match start and end, progress over the first games, interactions,
// the reward popup's choices, every spending and earning of a currency, and the tutorial's steps.
// Events with parameters go through CustomAnalyticsShortcuts (the command bus); parameterless ones
// straight to the analytics service.
//
//   handler._gameplayHandler = &hub; handler._gamesPlayedHandler = &gamesPlayed; ...
//   handler.ResourceSinkEvent("booster_bonus_roll", "currency_dice", 5, 12);
//
// Values (totals, balances, level, language) are read when each event is built.
#include <string>
#include <vector>

#include "engine/Analytics.h"
#include "foundation/Analytics.h"
#include "foundation/Asset.h"
#include "foundation/Events.h"
#include "foundation/Subscription.h"
#include "foundation/Variables.h"

namespace kestro {

class AdaptiveBot;
class GameModeBase;
class GameplayHandler;
class GamesPlayedHandler;
class MovarinMilestonesHandler;

class AnalyticsEventsHandler : public Asset {
  public:
    SimpleEvent* _onGameSetupCompleted = nullptr;
    GameplayHandler* _gameplayHandler = nullptr;
    GamesPlayedHandler* _gamesPlayedHandler = nullptr;
    FloatVariable* _playerLuckiness = nullptr;
    GameModeBase* _localGamemode = nullptr;
    std::vector<GameModeBase*> _botGamemodes;
    std::vector<GameModeBase*> _opponentGamemodes;
    AdaptiveBot* _adaptiveBot = nullptr;
    // The dice currency; only its balance is read.
    IntVariable* _diceCurrency = nullptr;
    IntVariable* _bonusRollsApplied = nullptr;
    IntVariable* _restartTurnsApplied = nullptr;
    IntVariable* _diceCurrencyPurchased = nullptr;
    StringVariable* _currentLanguage = nullptr;
    MovarinMilestonesHandler* _movarinMilestonesHandler = nullptr;
    IntVariable* _currentLevel = nullptr;
    std::vector<int> _levels = {10, 20, 30, 50, 100, 150, 200};
    // The analytics service for parameterless events; none: they go through the command bus instead.
    engine::AnalyticsSink* _analyticsService = nullptr;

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
    GameModeBase* CurrentMode() const;
    std::string ModeName() const;
    int DiceBalance() const;
    std::string Language() const;
    bool IsBotMode(const GameModeBase* mode) const;
    bool IsOpponentMode(const GameModeBase* mode) const;
    void AddPersonality(std::vector<Parameter>& parameters, const GameModeBase* mode) const;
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
