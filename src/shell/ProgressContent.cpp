/*
 * Builds the progress assets and connects them to the match assets, which must already be in the
 * registry. Completed matches flow from the match event to PlayerStatsHandler, which calls
 * GamesPlayedHandler and then the analytics; the analytics read the results back through
 * MatchAnalyticsSource. The level is one shared variable that the games handler, the analytics,
 * the storage system and the command bus all refer to. The luck ramps get callbacks into the same
 * games handler, so they follow its counts without a copy of their own.
 */
#include "shell/ProgressContent.h"

#include <string>

#include "dice/AdaptiveBot.h"
#include "dice/DiceContent.h"
#include "dice/ScoreCalculationBase.h"
#include "foundation/AnalyticsEventsHandler.h"
#include "foundation/FoundationContent.h"
#include "foundation/Localization.h"
#include "foundation/MovarinMilestonesHandler.h"
#include "foundation/StorageCommands.h"
#include "foundation/StorageSystem.h"
#include "foundation/Systems.h"
#include "match/GameModeBase.h"
#include "match/GameplayHandler.h"
#include "match/MatchContent.h"
#include "shell/GamesPlayedHandler.h"
#include "shell/MatchAnalyticsSource.h"
#include "shell/PlayerNameVariable.h"
#include "shell/PlayerStatsHandler.h"

namespace kestro {

namespace {
// Creates a variable and registers it for saving. The asset name identifies it in the registry and
// the key identifies its saved value, so the asset name can change freely, while a changed key
// loses touch with what players have already stored.
template <class V>
V& PersistedVariable(AssetRegistry& registry, const std::string& assetName, const std::string& key) {
    auto& v = registry.Create<V>(assetName);
    v.key = key;
    Persist(registry, v);
    return v;
}
}  // namespace

void CreatePlayerName(AssetRegistry& registry) {
    engine::ContentScope contentScope(__FILE__);
    auto& nameVariable = registry.Create<PlayerNameVariable>(match_assets::PlayerName);
    nameVariable.key = "player_name";
    // The default name waits for this event, so a stored name is loaded before the variable checks
    // whether it is empty.
    nameVariable._onSystemsInitialized = &registry.Get<SimpleEvent>(assets::MainInitHandled);
    Persist(registry, nameVariable);
}

void CreateProgressContent(AssetRegistry& registry, const ProgressContentOptions& options) {
    engine::ContentScope contentScope(__FILE__);
    // These lookups expect existing assets and create none, which is why the match content has to
    // run first.
    auto& hub = registry.Get<GameplayHandler>(match_assets::GameplayHandler);
    auto& bot = registry.Get<GameModeBase>(match_assets::GameModeBot);
    auto& local = registry.Get<GameModeBase>(match_assets::GameModeLocal);
    auto& solo = registry.Get<GameModeBase>(match_assets::GameModeSolo);
    auto& triples = registry.Get<GameModeBase>(match_assets::GameModeTriples);
    auto& online = registry.Get<GameModeBase>(match_assets::GameModeOnline);
    auto& currentPlayer = registry.Get<IntVariable>(match_assets::CurrentPlayerIndex);
    auto& onBonus = registry.Get<IntEvent>(match_assets::OnBonusReceived);
    // The match makes a plain, unsaved name when none exists yet: the player would lose it at every start.
    if (!registry.Find<PlayerNameVariable>(match_assets::PlayerName))
        throw MissingAssetError(std::string("asset \"") + match_assets::PlayerName +
                                "\" must be made by CreatePlayerName before the match content");

    // Persisted counters.
    auto& level = PersistedVariable<IntVariable>(registry, progress_assets::CurrentLevel, "current_level");
    // Total wins over all opponent modes, raised by PlayerStatsHandler; the per-mode wins further
    // down are separate variables held by the games handler.
    auto& gamesWon = PersistedVariable<IntVariable>(registry, progress_assets::GamesWon, "games_won");
    auto& highest = PersistedVariable<IntVariable>(registry, progress_assets::HighestScore, "highest_score");
    // A float, because the running mean is rarely a whole number and rounding it after every match
    // would let the error build up.
    auto& average =
        PersistedVariable<FloatVariable>(registry, progress_assets::AverageScore, "average_score");
    auto& multiKestro =
        PersistedVariable<IntVariable>(registry, progress_assets::MultiKestro, "multi_kestro");
    auto& bonuses = PersistedVariable<IntVariable>(registry, progress_assets::UpperSectionBonuses,
                                                   "upper_section_bonuses");

    // Every mode counts its games; wins are counted per mode where an opponent decides them.
    auto& games = registry.Create<GamesPlayedHandler>(progress_assets::GamesPlayedHandler);
    games._gameplayHandler = &hub;
    games._currentLevel = &level;
    for (GameModeBase* mode : {&bot, &local, &solo, &triples, &online}) {
        // The mode's name becomes part of both the asset name and the storage key: a mode named
        // "solo" would give "PlayerData_GamesPlayed_solo" and "games_played_solo". Names must
        // therefore be unique among the modes, and renaming a mode starts its count again from
        // nothing.
        const std::string& modeName = mode->gamemodeName;
        games._gamesPlayedVariables.emplace_back(
            mode, &PersistedVariable<IntVariable>(registry, progress_assets::GamesPlayedPrefix + modeName,
                                                  "games_played_" + modeName));
    }
    // Only the bot and online modes get a win counter. The trailing mode name keeps these keys
    // apart from the plain "games_won" total.
    games._gamemodeGamesWon.emplace_back(
        &bot, &PersistedVariable<IntVariable>(registry,
                                              std::string(progress_assets::GamesWonPrefix) + bot.gamemodeName,
                                              "games_won_" + bot.gamemodeName));
    games._gamemodeGamesWon.emplace_back(
        &online, &PersistedVariable<IntVariable>(
                     registry, std::string(progress_assets::GamesWonPrefix) + online.gamemodeName,
                     "games_won_" + online.gamemodeName));

    // Rewards-app milestones: the bonus and the local player's strong categories.
    auto& milestones = registry.Create<MovarinMilestonesHandler>(progress_assets::MovarinMilestonesHandler);
    milestones._onBonusReceived = &onBonus;
    milestones._currentPlayerIndex = &currentPlayer;
    // Covers every mode registered so far, not just the five above; a mode created after this
    // point gets no milestone callback. The lambda holds the milestones asset by reference, so
    // that asset must live as long as the modes do.
    for (GameModeBase* mode : registry.All<GameModeBase>())
        mode->_movarinMilestonesHandler = [&milestones](ScoreCalculationBase& rule) {
            milestones.SendCombinationPlayMilestoneEvent(rule);
        };

    // The game's analytics events; they read the match, the games played and the opponent through the
    // source.
    auto& source = registry.Create<MatchAnalyticsSource>(progress_assets::MatchAnalyticsSource);
    // The source stands between the analytics and the match code: it needs the games handler,
    // which is why that handler is created earlier.
    source._gameplayHandler = &hub;
    source._gamesPlayedHandler = &games;
    source._adaptiveBot = &registry.Get<AdaptiveBot>(match_assets::BotPlayer);
    auto& analytics = registry.Create<AnalyticsEventsHandler>(progress_assets::AnalyticsEventsHandler);
    analytics._onGameSetupCompleted = &registry.Get<SimpleEvent>(match_assets::OnGameSetupComplete);
    analytics._match = &source;
    analytics._playerLuckiness = &registry.Get<FloatVariable>(dice_assets::PlayerLuckiness);
    analytics._bonusRollsApplied = &registry.Get<IntVariable>(match_assets::BonusRollsApplied);
    analytics._restartTurnsApplied = &registry.Get<IntVariable>(match_assets::RestartTurnsApplied);
    analytics._diceCurrencyPurchased = &registry.Get<IntVariable>(match_assets::DiceCurrencyPurchased);
    // Localization is optional here: without it the analytics are simply left with no current
    // language.
    if (auto* localization = registry.Find<LocalizationSystem>("LocalizationSystem"))
        analytics._currentLanguage = localization->CurrentLanguage;
    analytics._movarinMilestonesHandler = &milestones;
    analytics._currentLevel = &level;
    analytics._analyticsService = options.analytics;
    // Closes a loop: the analytics read the games handler through the source, and the games
    // handler reports to the analytics. It can only be set now, because the analytics did not
    // exist when the games handler was filled.
    games._analyticsEventsHandler = &analytics;

    auto& stats = registry.Create<PlayerStatsHandler>(progress_assets::PlayerStatsHandler);
    stats._gameplayHandler = &hub;
    stats._onMatchCompleted = &registry.Get<SimpleEvent>(match_assets::OnMatchCompleted);
    stats._onMultiKestro = &registry.Get<SimpleEvent>(match_assets::OnMultiKestro);
    stats._onBonusReceived = &onBonus;
    stats._currentPlayer = &currentPlayer;
    stats._gamesPlayedHandler = &games;
    // This list does two jobs: it selects the matches that change the average and the counters
    // that are added up as its divisor. With 4 bot games and 6 solo games the divisor is 10. A
    // mode added here needs a games-played counter above, or its matches would be averaged over
    // too small a count.
    stats._averageScoreGameModes = {&bot, &solo};
    stats._analyticsEventsHandler = &analytics;
    // Created here, so content that looks this event up by name has to be built after this
    // function.
    stats._scoreIncrementEvent = &registry.Create<IntEvent>(progress_assets::ScoreIncrement);
    stats._gamesWon = &gamesWon;
    stats._highestScore = &highest;
    stats._averageScore = &average;
    stats._multiKestro = &multiKestro;
    stats._upperSectionBonuses = &bonuses;

    // The level query of the command bus.
    registry.Get<QuelloryAutoInitializer>(assets::AutoInitializer).AddSubsystem("StorageCommands", [&level] {
        // The factory keeps a reference to the level variable, so the query reports the current
        // level at the time it is asked, not the one at start-up.
        return std::make_unique<StorageCommandsSubsystem>(level);
    });
    // The same variable that the games handler raises, so storage and progress cannot disagree
    // about the level.
    registry.Get<StorageSystem>(assets::StorageSystem)._currentLevel = &level;

    // The opponent's and the solo luck ramps follow the games played.
    WireMatchStatistics(
        registry, [&games] { return games.GetOpponentGamesPlayed(); },
        [&games] { return games.GetSoloGamesPlayed(); });
}

}  // namespace kestro
