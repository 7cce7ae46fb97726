/*
 * Turns moments of play into named analytics events, built from values read at the time of the
 * call. A completed setup triggers the start event through a subscription, while the other events
 * wait for a caller. Small private readers stand between the events and the wired sources and give
 * 0, false or an empty text where a source is absent, so an event can still be built. The two
 * LogEvent overloads are the way out, one for events with parameters and one for bare names.
 */
#include "foundation/AnalyticsEventsHandler.h"

#include <algorithm>

#include "foundation/GameContext.h"
#include "foundation/MovarinMilestonesHandler.h"
#include "foundation/Utilities.h"
#include "foundation/FailSoft.h"

namespace kestro {

void AnalyticsEventsHandler::OnEnable() {
    // Without this event wired there is no subscription, and game_start goes out only if
    // OnGamemodeSetupCompleted is called directly.
    if (_onGameSetupCompleted)
        setupSub_ = _onGameSetupCompleted->Subscribe([this] { OnGamemodeSetupCompleted(); });
}

void AnalyticsEventsHandler::OnDisable() {
    setupSub_.Reset();
}

void AnalyticsEventsHandler::LogEvent(const std::string& eventName, std::vector<Parameter> parameters) {
    CustomAnalyticsShortcuts::LogEvent(Context().facade, eventName, std::move(parameters));
}

void AnalyticsEventsHandler::LogEvent(const std::string& eventName) {
    // The service is optional; without it a bare name takes the same route as the other overload,
    // with an empty parameter list.
    if (_analyticsService)
        _analyticsService->LogEvent(eventName);
    else
        CustomAnalyticsShortcuts::LogEvent(Context().facade, eventName, {});
}

int AnalyticsEventsHandler::TotalGames() const {
    return _match ? _match->GetTotalGamesPlayed() : 0;
}

int AnalyticsEventsHandler::ModeGames() const {
    return _match ? _match->ModeGamesPlayed() : 0;
}

std::string AnalyticsEventsHandler::ModeName() const {
    return _match ? _match->ModeName() : std::string();
}

int AnalyticsEventsHandler::DiceBalance() const {
    return _diceCurrency ? _diceCurrency->Value() : 0;
}

std::string AnalyticsEventsHandler::Language() const {
    return _currentLanguage ? _currentLanguage->Value() : std::string();
}

bool AnalyticsEventsHandler::IsBotMode() const {
    return _match && _match->IsBotMode();
}

bool AnalyticsEventsHandler::IsOpponentMode() const {
    return _match && _match->IsOpponentMode();
}

int AnalyticsEventsHandler::TotalScore(int playerIndex) const {
    return _match ? _match->GetTotalScoreForPlayer(playerIndex) : 0;
}

// Appends to the caller's list, so these parameters land between the ones added before and after
// the call. A missing luckiness variable is sent as 0, whereas a missing match leaves
// user_luckiness out altogether.
void AnalyticsEventsHandler::AddPersonality(std::vector<Parameter>& p) const {
    // Nothing wired reads as no match at all, and a local two-player match has no luck to report.
    if (_match && !_match->IsLocalMultiplayerMode())
        p.emplace_back("user_luckiness", double(_playerLuckiness ? _playerLuckiness->Value() : 0.0f));
    // The opponent's traits are asked for only in bot mode, and IsBotMode is true only with a
    // match wired, so _match can be used here without another check.
    if (IsBotMode()) {
        const IMatchAnalyticsSource::OpponentPersonality bot = _match->Opponent();
        p.emplace_back("bot_wisdom", double(bot.wiseness));
        p.emplace_back("bot_aggressiveness", double(bot.aggressiveness));
        p.emplace_back("bot_luckiness", double(bot.luckiness));
        p.emplace_back("bot_kestro", double(bot.kestroFreakness));
    }
}

void AnalyticsEventsHandler::OnGamemodeSetupCompleted() {
    std::vector<Parameter> p;
    p.emplace_back("game_number", ModeGames());
    p.emplace_back("total_game_number", TotalGames());
    p.emplace_back("mode", ModeName());
    AddPersonality(p);
    p.emplace_back("dice_currency", DiceBalance());
    p.emplace_back("game_lang", Language());
    LogEvent("game_start", std::move(p));
}

void AnalyticsEventsHandler::OnGameEnd() {
    // Read once, so that total_game_number and the progress event at the end carry the same
    // number.
    const int total = TotalGames();
    const float seconds = _match ? _match->MatchSeconds() : 0.0f;
    // Index 0 is the local player's score; index 1, read further down, is the adversary's.
    const int localScore = TotalScore(0);

    std::vector<Parameter> p;
    p.emplace_back("game_number", ModeGames());
    p.emplace_back("total_game_number", total);
    p.emplace_back("mode", ModeName());
    p.emplace_back("time", DoubleExtensions::ToInt(seconds));
    AddPersonality(p);
    p.emplace_back("dice_currency", DiceBalance());
    p.emplace_back("score", localScore);

    // A match without an opponent has nobody to lose to, so it keeps "win" whatever the score.
    // Against an opponent, 180 to 200 gives "lose", 200 to 200 "draw" and 210 to 200 "win".
    std::string status = "win";
    if (IsOpponentMode()) {
        const int adversary = TotalScore(1);
        p.emplace_back("score_adversary", adversary);
        status = localScore < adversary ? "lose" : localScore == adversary ? "draw" : "win";
    }
    // The status has to be settled by this point, since the milestone and game_end both report it.
    if (!KESTRO_FAIL_SOFT(!_movarinMilestonesHandler, *this)) _movarinMilestonesHandler->SendLevelEndMilestoneEvent(status);

    p.emplace_back("game_status", status);
    p.emplace_back("bonus_rolls_applied", _bonusRollsApplied ? _bonusRollsApplied->Value() : 0);
    p.emplace_back("restart_turns_applied", _restartTurnsApplied ? _restartTurnsApplied->Value() : 0);
    p.emplace_back("dice_currency_purchased", _diceCurrencyPurchased ? _diceCurrencyPurchased->Value() : 0);
    p.emplace_back("game_lang", Language());
    LogEvent("game_end", std::move(p));

    // Totals below 10 each get a progress event, later ones only when listed in _levels. With the
    // default list, 7 sends progress_complete_7, 10 and 20 send theirs through the list, and 11
    // sends nothing.
    if (total < 10 || std::find(_levels.begin(), _levels.end(), total) != _levels.end())
        LogEvent("progress_complete_" + std::to_string(total));
}

void AnalyticsEventsHandler::InteractEvent(const std::string& screen, const std::string& action) {
    LogEvent("action_interact_content", {{"screen", screen},
                                         {"total_game_number", TotalGames()},
                                         {"dice_currency", DiceBalance()},
                                         {"action", action}});
}

// ads_fill is passed as text because Parameter's bool constructor would write it in lower case.
void AnalyticsEventsHandler::RewardPopupActionCollect(bool adsAvailable, const std::string& rewardType) {
    // The one boolean parameter the dashboards read capitalised.
    LogEvent("reward_popup", {{"type", rewardType},
                              {"total_game_number", TotalGames()},
                              {"dice_currency", DiceBalance()},
                              {"action", "collect"},
                              {"ads_fill", adsAvailable ? "True" : "False"}});
}

// Shares its event name with the collect choice; the action value tells them apart, and ads_fill
// is not sent here.
void AnalyticsEventsHandler::RewardPopupActionDouble(const std::string& rewardType) {
    LogEvent("reward_popup", {{"type", rewardType},
                              {"total_game_number", TotalGames()},
                              {"dice_currency", DiceBalance()},
                              {"action", "double"}});
}

// Common body of the sink and source events, which differ only in the event's name and the key of
// the balance. The balance comes from the caller and must be the one before the change: spending 5
// out of 12 is sent as amount 5 with pre_sink_balance 12. The amount goes out with the sign it was
// given.
void AnalyticsEventsHandler::SendResourceEvent(const char* eventName, const char* balanceName,
                                               const std::string& type, const std::string& currencyType,
                                               int amount, int preBalance) {
    LogEvent(eventName, {{"type", type},
                         {"total_game_number", TotalGames()},
                         {"currency_type", currencyType},
                         {"amount", amount},
                         {balanceName, preBalance},
                         {"level", _currentLevel ? _currentLevel->Value() : 0}});
}

void AnalyticsEventsHandler::ResourceSinkEvent(const std::string& type, const std::string& currencyType,
                                               int amount, int preSinkBalance) {
    SendResourceEvent("resource_sink", "pre_sink_balance", type, currencyType, amount, preSinkBalance);
}

void AnalyticsEventsHandler::ResourceSourceEvent(const std::string& type, const std::string& currencyType,
                                                 int amount, int preSourceBalance) {
    SendResourceEvent("resource_source", "pre_source_balance", type, currencyType, amount, preSourceBalance);
}

void AnalyticsEventsHandler::TutorialStep(int step) {
    LogEvent("tutorial_step_" + std::to_string(step));
}

// The numbers become part of the event's name instead of parameters. Step 3 with substep name
// "roll" and substep 2 gives tutorial_step_3_roll_2.
void AnalyticsEventsHandler::TutorialSubstep(int step, const std::string& substepName, int substep) {
    std::string eventName = "tutorial_step_" + std::to_string(step) + "_" + substepName;
    // -1 means no substep number, giving tutorial_step_3_roll; 0 is a real number and is appended
    // as _0.
    if (substep != -1) eventName += "_" + std::to_string(substep);
    LogEvent(eventName);
}

void AnalyticsEventsHandler::TutorialPractice() {
    LogEvent("tutorial_practice");
}

void AnalyticsEventsHandler::TutorialSkip() {
    LogEvent("tutorial_skip");
}

}  // namespace kestro
