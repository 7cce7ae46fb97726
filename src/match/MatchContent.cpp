/*
 * Builds the match part of the asset registry and connects it by pointers. CreateMatchContent
 * makes events, variables and ramps first, then the hub, the computer opponent and the modes,
 * because each later step looks up or points to assets of the earlier ones.
 * CreateMatchRewardsContent and CreateLuckyRollContent add to that result and have to run after
 * it, as does WireMatchStatistics. Defaults are given in the code, and many of them sit in
 * variables with a remote key and a fetch event.
 */
#include "match/MatchContent.h"

#include "dice/AdaptiveBot.h"
#include "dice/DiceContent.h"
#include "dice/DiceRollSystem.h"
#include "dice/DifficultyRamp.h"
#include "dice/ScoreCalculationBase.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/FoundationContent.h"
#include "foundation/GameData.h"
#include "foundation/Localization.h"
#include "match/EndGameHandler.h"
#include "match/GameModeBot.h"
#include "match/GameModeLocalMultiplayer.h"
#include "match/GameModeOnline.h"
#include "match/GameModeSolo.h"
#include "match/GameModeTriples.h"
#include "match/GameplayHandler.h"
#include "match/LuckyRollController.h"
#include "match/PlayersLoader.h"
#include "match/SaveSystem.h"
// The match rewards (CreateMatchRewardsContent).
#include "economy/CurrencyGrant.h"
#include "economy/CurrencyIcons.h"
#include "economy/EconomyContent.h"
#include "economy/Item.h"
#include "economy/ItemEntryArrayVariable.h"
#include "economy/Items.h"
#include "economy/SpecialRewardsData_Configurable.h"
#include "match/results/MatchCompletedRewardsHandler.h"
#include "match/results/MatchRewardsGrant.h"
#include "shell/GamesPlayedHandler.h"
#include "shell/ProgressContent.h"
#include "shell/ShellContent.h"
#include "tutorial/TutorialsController.h"

namespace kestro {

// Easy first games, then the opponent grows wiser and luckier while the player's own luck fades.
const char* const kDefaultOpponentRamp = R"({"gamesData":[
{"gameNumber":[1],"gameData":{"userLuckiness":[0.14],"botWisdom":[0.3],"botAggressiveness":[0.2],"botLuckiness":[0.05],"botKestroFreakness":[0.0]}},
{"gameNumber":[2,3],"gameData":{"userLuckiness":[0.12],"botWisdom":[0.4,0.5],"botAggressiveness":[0.2,0.4],"botLuckiness":[0.05],"botKestroFreakness":[0.0]}},
{"gameNumber":[4,9],"gameData":{"userLuckiness":[0.09,0.13],"botWisdom":[0.5,0.7],"botAggressiveness":[0.3,0.5],"botLuckiness":[0.08,0.11],"botKestroFreakness":[0.0,0.005]}},
{"gameNumber":[10,29],"gameData":{"userLuckiness":[0.07,0.11],"botWisdom":[0.7,0.85],"botAggressiveness":[0.4,0.6],"botLuckiness":[0.085,0.115],"botKestroFreakness":[0.0,0.005]}},
{"gameNumber":[30,100000],"gameData":{"userLuckiness":[0.065,0.105],"botWisdom":[0.85,1.0],"botAggressiveness":[0.5,0.7],"botLuckiness":[0.09,0.12],"botKestroFreakness":[0.005,0.01]}}
]})";

// Tiers by solo game number, which starts at 1. The ranges join without a gap or an overlap: 1, 2
// to 5, 6 to 20, 21 and up. Game 4 falls in the second tier with 0.5, game 6 in the third with
// 0.35 to 0.45. Keep the ranges joined when a tier is changed.
const char* const kDefaultSoloRamp = R"({"gamesData":[
{"gameNumber":[1],"userLuckiness":[0.6]},
{"gameNumber":[2,5],"userLuckiness":[0.5]},
{"gameNumber":[6,20],"userLuckiness":[0.35,0.45]},
{"gameNumber":[21,100000],"userLuckiness":[0.25,0.35]}
]})";

namespace {

// Creates a mode and wires what all modes share. The lookups yield references to existing assets,
// so the events, the variables and the hub must be created before the first call. Fields that only
// some modes have are set by the caller afterwards.
template <class Mode>
Mode& CreateMode(AssetRegistry& registry, const char* assetName, const char* modeName) {
    auto& mode = registry.Create<Mode>(assetName);
    mode.gamemodeName = modeName;
    // The localization key is derived from the mode name, so a renamed mode needs a matching text
    // entry.
    mode.localizedGamemodeName = std::string("gamemode_") + modeName;
    mode._minimumSectionScore = 63;
    mode._sectionScoreBonus = 35;
    mode._diceRollSystem = &registry.Get<DiceRollSystem>(dice_assets::DiceRollSystem);
    mode._onGameSetupComplete = &registry.Get<SimpleEvent>(match_assets::OnGameSetupComplete);
    mode._onCurrentPlayerChanged = &registry.Get<IntEvent>(match_assets::OnCurrentPlayerChanged);
    mode._onScoreChanged = &registry.Get<SimpleEvent>(match_assets::OnScoreChanged);
    mode._playerName = &registry.Get<StringVariable>(match_assets::PlayerName);
    mode._rollAllowed = &registry.Get<AllowedVariable>(match_assets::RollAllowed);
    mode._playAllowed = &registry.Get<AllowedVariable>(match_assets::PlayAllowed);
    mode._playerLuckiness = &registry.Get<FloatVariable>(dice_assets::PlayerLuckiness);
    mode._currentPlayerIndex = &registry.Get<IntVariable>(match_assets::CurrentPlayerIndex);
    mode._onBonusReceived = &registry.Get<IntEvent>(match_assets::OnBonusReceived);
    mode._onPlayScore = &registry.Get<DiceCombinationEvent>(match_assets::OnPlayScore);
    mode._turnVariable = &registry.Get<IntVariable>(match_assets::Turn);
    mode._playScoreAnimationDuration = &registry.Get<FloatVariable>(match_assets::PlayScoreAnimationDuration);
    // Modes and hub point at each other: the hub exists first, and its own mode pointers are
    // filled in once the modes are there.
    mode._gameplayHandler = &registry.Get<GameplayHandler>(match_assets::GameplayHandler);
    mode._matchCompleted = &registry.Get<SimpleEvent>(match_assets::OnMatchCompleted);
    mode._onTurnPassed = &registry.Get<SimpleEvent>(match_assets::OnTurnPassed);
    mode._onMultiKestro = &registry.Get<SimpleEvent>(match_assets::OnMultiKestro);
    mode._activeGameplayContent =
        &registry.Get<ObjectReference<GamemodeGameplayContent*>>(match_assets::ActiveGameplayContent);
    mode._gameplayContentParent =
        &registry.Get<ObjectReference<IGameplayContentParent*>>(match_assets::GameplayContentParent);
    mode._inputBlocked = &registry.Get<IntVariable>(match_assets::InputBlocked);
    mode._playerPhoto = &registry.Get<PhotoVariable>(match_assets::PlayerPhotoVariable);
    return mode;
}

// Copies the rule under a new name and column if it is of type Rule, and otherwise returns false
// without creating anything. The cast also accepts a class derived from Rule and would copy it as
// a plain Rule, so such a class needs its own attempt ahead of its base in CreateColumnRules.
template <class Rule>
bool CloneAs(AssetRegistry& registry, const ScoreCalculationBase& rule, const std::string& name, int column) {
    auto* typed = dynamic_cast<const Rule*>(&rule);
    if (!typed) return false;
    auto& copy = registry.Create<Rule>(name);
    copy = *typed;  // the rule's settings; both belong to the same registry
    // Name and slot are set after the assignment, so the copy ends up with its own whatever the
    // assignment carried over.
    copy.name = name;
    copy.DiceCombination = DiceCombinationData(rule.Category(), column);
    return true;
}

// The three-column card scores columns 1 and 2 with rules of their own, alike but for the slot.
void CreateColumnRules(AssetRegistry& registry, const DiceRollSystem& rolls) {
    for (int column = 1; column < GameModeTriples::kColumns; ++column) {
        for (ScoreCalculationBase* rule : rolls._scoreCalculations) {
            // Only column 0 rules serve as sources, so a rule of another column is never copied
            // again. A rule named X yields X_1 and X_2.
            if (!rule || rule->DiceCombination.combinationIndex != 0) continue;
            std::string name = rule->name + "_" + std::to_string(column);
            // The chain stops at the first type that fits, which gives one copy per rule and
            // column.
            if (CloneAs<ScoreCalculationSameNumber>(registry, *rule, name, column) ||
                CloneAs<ScoreCalculationOfAKind>(registry, *rule, name, column) ||
                CloneAs<ScoreCalculationFullHouse>(registry, *rule, name, column) ||
                CloneAs<ScoreCalculationSequence>(registry, *rule, name, column) ||
                CloneAs<ScoreCalculationKestro>(registry, *rule, name, column) ||
                CloneAs<ScoreCalculationChance>(registry, *rule, name, column))
                continue;
            // A rule type without an entry above stops the content build here, rather than leaving
            // a column with a category that has no rule.
            throw MissingAssetError("scoring rule \"" + rule->name + "\" has no column copy");
        }
    }
}

// A template because the solo and the local mode each declare _activeLayout themselves. All modes
// write to the same variable, so the last mode that was set up decides the layout.
template <class Layouts>
void WireLayouts(AssetRegistry& registry, Layouts& mode) {
    mode._activeLayout = &registry.Get<MatchLayoutVariable>(match_assets::ActiveLayout);
}

// Creates a variable with a remote key and a default. The fetch event may be null, since callers
// pass on the result of a Find.
template <class T, class V>
T& RemoteVariable(AssetRegistry& registry, const char* name, const char* key, V value, BoolEvent* onFetch) {
    auto& variable = registry.Create<T>(name);
    variable.key = key;
    variable._defaultValue = std::move(value);
    variable._onFetch = onFetch;
    return variable;
}

// Match worlds without the storage content keep these in memory.
void PersistIfStored(AssetRegistry& registry, VariableBase& variable) {
    // Callers set the variable's key before they call this, as the key names the stored value.
    if (registry.Find<QuelloryGameData>(assets::PlayerData)) Persist(registry, variable);
}

// The online-looking mode: the bot mode's opponent under a fetched profile. Its screens (search, versus,
// home, the no-internet popup) are wired by the match screen's content.
void CreateOnlineMode(AssetRegistry& registry, GameModeBot& botMode, GameplayHandler& hub) {
    // Find, not Get: the fetch event is optional here, and a null pointer is handed on to the
    // variables.
    auto* onFetch = registry.Find<BoolEvent>(assets::OnRemoteConfigFetched);
    auto& loader = registry.Create<PlayersLoader>(match_assets::PlayersLoader);
    loader._cloudPlayersFolder = &RemoteVariable<StringVariable_Configurable>(
        registry, match_assets::CloudPlayersFolder, match_remote_keys::CloudPlayersFolder,
        std::string("set_1"), onFetch);
    // No profile store is run for the game yet: the address names none, and the built-in list answers.
    loader._playersBaseAddress = &RemoteVariable<StringVariable_Configurable>(
        registry, match_assets::PlayersBaseAddress, match_remote_keys::PlayersBaseAddress,
        std::string("https://players.kestro.invalid/profiles"), onFetch);
    // The built-in list and its photos ship in the content folder.
    loader._localPhotosFolder = std::string(KESTRO_CONTENT_DIR) + "/players";
    std::string reason;
    // The built-in list is read while the content is built, with a size limit. It is the fallback
    // for searches, so a missing or oversized file fails right here and not in the middle of a
    // search.
    if (!engine::ReadTextFile(loader._localPhotosFolder + "/players.json", loader._localPlayers, reason,
                              profile_limits::kMaxListBytes))
        throw MissingAssetError("the built-in opponent list cannot be read: " + reason);
    // The three records given to the loader each have a storage key of their own. Store profiles
    // and built-in ones are kept in separate lists.
    auto& playedFolder = registry.Create<StringVariable>(match_assets::PlayedCloudPlayersFolder);
    playedFolder.key = "played_cloud_players_folder";
    PersistIfStored(registry, playedFolder);
    loader._playedCloudPlayersFolder = &playedFolder;
    auto& played = registry.Create<ListVariable_String>(match_assets::PlayedPlayers);
    played.key = "played_players";
    PersistIfStored(registry, played);
    loader._playedPlayers = &played;
    auto& playedLocal = registry.Create<ListVariable_String>(match_assets::PlayedPlayersLocal);
    playedLocal.key = "played_players_local";
    PersistIfStored(registry, playedLocal);
    loader._playedPlayersLocal = &playedLocal;

    auto& online =
        CreateMode<GameModeOnline>(registry, match_assets::GameModeOnline, match_mode_names::Online);
    WireLayouts(registry, online);
    // Copies the pointers of the bot mode, which must therefore be fully wired before this
    // function is called. Both modes share one opponent object, so a setting made on it applies to
    // both.
    online._player2DiceMaterial = botMode._player2DiceMaterial;
    online._botPlayer = botMode._botPlayer;
    online._playersLoader = &loader;
    // Off by default, which makes GameModeOnline::SetBot ask for a local profile on every search.
    online._onlineInternetPopup = &RemoteVariable<BoolVariable_Configurable>(
        registry, match_assets::OnlineInternetPopup, match_remote_keys::OnlineInternetPopup, false, onFetch);
    // From here on the hub can tell an online match apart and consult the online switch for
    // showing the opponent's rolls.
    hub._onlineGamemode = &online;
}

}  // namespace

// Needs the dice content in the registry: the roll system, its rules, the roll event and the
// luckiness variable are looked up, not created. The order of the sections below follows the
// pointers, so an asset has to be moved together with its users.
void CreateMatchContent(AssetRegistry& registry) {
    engine::ContentScope contentScope(__FILE__);
    auto* onFetch = registry.Find<BoolEvent>(assets::OnRemoteConfigFetched);
    auto& rolls = registry.Get<DiceRollSystem>(dice_assets::DiceRollSystem);

    // Events.
    auto& onStartGame = registry.Create<GameModeBaseEvent>(match_assets::OnGameModeStartGame);
    onStartGame.MarkAsRequest();
    auto& onGameplayStarted = registry.Create<SimpleEventOrdered>(match_assets::OnGameplayStarted);
    // Plain events without a payload. The hub and CreateMode find them by these names further
    // down, so a new event they look up belongs in this list.
    for (const char* n :
         {match_assets::OnGameplayStartedPlaying, match_assets::OnGameplayStartedSystems,
          match_assets::OnGameplayFinishedSystems, match_assets::OnGameStart, match_assets::OnMatchCompleted,
          match_assets::OnKestro, match_assets::OnMultiKestro, match_assets::OnGameSetupComplete,
          match_assets::OnScoreChanged, match_assets::OnTurnPassed})
        registry.Create<SimpleEvent>(n);
    auto& onSelection =
        registry.Create<ScoreCalculationChangedEvent>(match_assets::OnScoreCalculationChanged);
    registry.Create<IntEvent>(match_assets::OnCurrentPlayerChanged);
    registry.Create<IntEvent>(match_assets::OnBonusReceived);
    registry.Create<DiceCombinationEvent>(match_assets::OnPlayScore);

    // Counters and settings.
    registry.Create<BoolVariable>(match_assets::MatchCompletedTriggersActive);
    auto& currentPlayer = registry.Create<IntVariable>(match_assets::CurrentPlayerIndex);
    registry.Create<IntVariable>(match_assets::Turn);
    auto& inputBlocked = registry.Create<IntVariable>(match_assets::InputBlocked);
    registry.Create<FloatVariable>(match_assets::PlayScoreAnimationDuration)._defaultValue = 0.8f;
    auto& botPlayDelay = registry.Create<FloatVariable>(match_assets::BotPlayDelay);
    botPlayDelay._defaultValue = 0.5f;
    auto& bonusRolls = registry.Create<IntVariable>(match_assets::BonusRollsApplied);
    auto& restartTurns = registry.Create<IntVariable>(match_assets::RestartTurnsApplied);
    auto& diceBought = registry.Create<IntVariable>(match_assets::DiceCurrencyPurchased);
    // Both switches for showing the opponent's rolls start as true. They have separate remote
    // keys, so one mode can be changed without the other.
    auto& showBot = registry.Create<BoolVariable_Configurable>(match_assets::ShowOpponentRollsBot);
    showBot.key = match_remote_keys::ShowOpponentRollsBot;
    showBot._defaultValue = true;
    showBot._onFetch = onFetch;
    auto& showOnline = registry.Create<BoolVariable_Configurable>(match_assets::ShowOpponentRollsOnline);
    showOnline.key = match_remote_keys::ShowOpponentRollsOnline;
    showOnline._defaultValue = true;
    showOnline._onFetch = onFetch;
    auto& opponentDice = registry.Create<PhotoVariable>(match_assets::OpponentDiceTexture);
    // The player's name and photo may already have been created by other content. That asset is
    // then reused, so all parts read the same variable.
    registry.FindOrCreate<StringVariable>(match_assets::PlayerName);
    registry.FindOrCreate<PhotoVariable>(match_assets::PlayerPhotoVariable);
    registry.Create<AllowedVariable>(match_assets::RollAllowed);
    registry.Create<AllowedVariable>(match_assets::PlayAllowed);
    registry.Create<MatchLayoutVariable>(match_assets::ActiveLayout);
    registry.Create<ObjectReference<GamemodeGameplayContent*>>(match_assets::ActiveGameplayContent);
    registry.Create<ObjectReference<IGameplayContentParent*>>(match_assets::GameplayContentParent);

    // Difficulty ramps.
    auto& opponentRamp = registry.Create<OpponentDifficulty_Configurable>(match_assets::OpponentDifficulty);
    opponentRamp.key = match_remote_keys::OpponentRamp;
    // The default is parsed from its JSON text while the content is built, so it takes the same
    // document form as the constant above shows.
    opponentRamp._defaultValue =
        CustomSerializer_JSON<DifficultyRampUpOpponent>::Deserialize(kDefaultOpponentRamp);
    opponentRamp._onFetch = onFetch;
    auto& soloRamp = registry.Create<SoloDifficulty_Configurable>(match_assets::SoloDifficulty);
    soloRamp.key = match_remote_keys::SoloRamp;
    soloRamp._defaultValue = CustomSerializer_JSON<DifficultyRampUpSolo>::Deserialize(kDefaultSoloRamp);
    soloRamp._onFetch = onFetch;

    // The hub.
    auto& save = registry.Create<SaveSystem>(match_assets::SaveSystem);
    auto& hub = registry.Create<GameplayHandler>(match_assets::GameplayHandler);
    hub._onGameplayStartedSystems = &registry.Get<SimpleEvent>(match_assets::OnGameplayStartedSystems);
    hub._onGameplayFinishedSystems = &registry.Get<SimpleEvent>(match_assets::OnGameplayFinishedSystems);
    // The rule is found by its composed name, the common prefix plus "Kestro", so a rename in the
    // dice content has to be repeated here.
    hub.kestroScoreCalculation =
        &registry.Get<ScoreCalculationKestro>(std::string(dice_assets::ScoreCalculationPrefix) + "Kestro");
    hub._onDiceRoll = &registry.Get<SimpleEvent>(dice_assets::OnDiceRoll);
    hub._onKestro = &registry.Get<SimpleEvent>(match_assets::OnKestro);
    hub._onGameModeStartGame = &onStartGame;
    hub._bonusRollsApplied = &bonusRolls;
    hub._restartTurnsApplied = &restartTurns;
    hub._diceCurrencyPurchased = &diceBought;
    hub._showOpponentRollsOnline = &showOnline;
    hub._showOpponentRollsBot = &showBot;
    hub._onGameplayStarted = &onGameplayStarted;
    hub._onGameplayStartedPlaying = &registry.Get<SimpleEvent>(match_assets::OnGameplayStartedPlaying);
    hub._saveSystem = &save;
    hub._diceRollSystem = &rolls;
    hub._onGameStartEvent = &registry.Get<SimpleEvent>(match_assets::OnGameStart);
    hub._onMatchCompleted = &registry.Get<SimpleEvent>(match_assets::OnMatchCompleted);
    // The same event is given to the opponent below, so its choice of a category reaches the hub
    // the same way as a tap on the card.
    hub._onScoreCalculationChanged = &onSelection;

    // The computer opponent.
    auto& bot = registry.Create<AdaptiveBot>(match_assets::BotPlayer);
    bot._botPlayDelay = &botPlayDelay;
    bot._diceRollSystem = &rolls;
    bot._inputBlocked = &inputBlocked;
    bot._gameplayHandler = &hub;
    bot._waitSubmitScore = {400, 800};
    bot._waitBeforeLocking = {300, 600};
    bot._waitNonLockingRoll = {200, 400};
    bot._waitAfterLocking = {200, 400};
    bot._waitBetweenLocks = {100, 250};
    // The opponent gets only the column 0 rules. The copies for columns 1 and 2 belong to the
    // three-column solo card, on which it does not play.
    for (ScoreCalculationBase* rule : rolls._scoreCalculations)
        if (rule && rule->DiceCombination.combinationIndex == 0) bot.scoreCalculations.push_back(rule);
    bot._onScoreCalculationChanged = &onSelection;
    bot.opponentDifficulty = &opponentRamp;
    bot._playerLuckiness = &registry.Get<FloatVariable>(dice_assets::PlayerLuckiness);

    // The modes.
    auto& botMode = CreateMode<GameModeBot>(registry, match_assets::GameModeBot, match_mode_names::Bot);
    WireLayouts(registry, botMode);
    botMode._player2DiceMaterial = &opponentDice;
    botMode._botPlayer = &bot;
    auto& local =
        CreateMode<GameModeLocalMultiplayer>(registry, match_assets::GameModeLocal, match_mode_names::Local);
    WireLayouts(registry, local);
    // May be null in a world without localization; SetupPlayers then uses the bare keys as names.
    local._localizationSystem = registry.Find<LocalizationSystem>("LocalizationSystem");
    auto& solo = CreateMode<GameModeSolo>(registry, match_assets::GameModeSolo, match_mode_names::Solo);
    WireLayouts(registry, solo);
    solo._soloDifficulty = &soloRamp;
    auto& triples =
        CreateMode<GameModeTriples>(registry, match_assets::GameModeTriples, match_mode_names::Triples);
    WireLayouts(registry, triples);
    // The three-column mode shares the ramp of the solo mode, so a remote change to it affects
    // both.
    triples._soloDifficulty = &soloRamp;
    hub._botGamemode = &botMode;
    // Runs after the bot mode has its opponent and dice material, since the online mode copies
    // both.
    CreateOnlineMode(registry, botMode, hub);

    CreateColumnRules(registry, rolls);

    auto& endGame = registry.Create<EndGameHandler>(match_assets::EndGameHandler);
    endGame._gameplayHandler = &hub;

    WireDiceMatch(registry, currentPlayer, hub);
    WireSaveSystem(registry);
}

// Supplies the game counts that the difficulty depends on. Call it after CreateMatchContent, as
// all three assets are looked up. The online mode needs no line of its own because it uses the
// same opponent object. Until this has run, the solo modes count 0 games and play at the first
// tier of the ramp.
void WireMatchStatistics(AssetRegistry& registry, std::function<int()> opponentGamesPlayed,
                         std::function<int()> soloGamesPlayed) {
    registry.Get<AdaptiveBot>(match_assets::BotPlayer)._gamesPlayedHandler = opponentGamesPlayed;
    registry.Get<GameModeSolo>(match_assets::GameModeSolo)._gamesPlayedHandler = soloGamesPlayed;
    registry.Get<GameModeTriples>(match_assets::GameModeTriples)._gamesPlayedHandler = soloGamesPlayed;
}

// ---------------------------------------------------------------------------------------------------
// Match rewards

namespace {

// One row of the reward table. The asset name finds the mode for the lookup key, while the mode
// name goes into the name and the remote key of the list.
struct DefaultRewardList {
    const char* modeAsset;
    const char* modeName;
    EndGameState state;
    Kestro::ItemEntryArray lines;
};

// A win pays more than a draw, a draw more than a loss; every match against the opponent pays a little.
// The solo modes only end in a win. The pass-and-play mode pays nothing: both players share the device.
const DefaultRewardList kDefaultRewardLists[] = {
    {match_assets::GameModeBot,
     match_mode_names::Bot,
     EndGameState::Win,
     {{{economy_items::Coins, 30, 0}, {economy_items::Dice, 2, 0}}}},
    {match_assets::GameModeBot,
     match_mode_names::Bot,
     EndGameState::Draw,
     {{{economy_items::Coins, 15, 0}, {economy_items::Dice, 1, 0}}}},
    {match_assets::GameModeBot, match_mode_names::Bot, EndGameState::Lose, {{{economy_items::Coins, 10, 0}}}},
    {match_assets::GameModeOnline,
     match_mode_names::Online,
     EndGameState::Win,
     {{{economy_items::Coins, 30, 0}, {economy_items::Dice, 2, 0}}}},
    {match_assets::GameModeOnline,
     match_mode_names::Online,
     EndGameState::Draw,
     {{{economy_items::Coins, 15, 0}, {economy_items::Dice, 1, 0}}}},
    {match_assets::GameModeOnline,
     match_mode_names::Online,
     EndGameState::Lose,
     {{{economy_items::Coins, 10, 0}}}},
    {match_assets::GameModeSolo,
     match_mode_names::Solo,
     EndGameState::Win,
     {{{economy_items::Coins, 20, 0}, {economy_items::Dice, 1, 0}}}},
    {match_assets::GameModeTriples,
     match_mode_names::Triples,
     EndGameState::Win,
     {{{economy_items::Coins, 40, 0}, {economy_items::Dice, 2, 0}}}},
};

// The text becomes part of asset names and remote keys, so changing a word here also renames the
// remote values that belong to it.
std::string ResultKey(EndGameState state) {
    switch (state) {
        case EndGameState::Win:
            return "win";
        case EndGameState::Draw:
            return "draw";
        case EndGameState::Lose:
            return "lose";
    }
    // Reached only by a value outside the enum. The switch has no default case, which lets a
    // compiler warn when a new state is not handled.
    return "unknown";
}

// Creates a list that can be replaced remotely under the given key. The item catalogue must exist
// already; the fetch event may be missing.
Kestro::ItemEntryArrayVariable_Configurable& CreateRewardList(AssetRegistry& registry,
                                                              const std::string& name, const std::string& key,
                                                              Kestro::ItemEntryArray lines) {
    auto& list = registry.Create<Kestro::ItemEntryArrayVariable_Configurable>(name);
    list.key = key;
    list._defaultValue = std::move(lines);
    list._items = &registry.Get<Items>(economy_assets::Items);
    list._onFetch = registry.Find<BoolEvent>(assets::OnRemoteConfigFetched);
    return list;
}

}  // namespace

// Runs after the match, economy, progress and tutorial content, because it looks up assets of
// each. It creates the commit event, the record of grants, the reward lists and the handler that
// ties them together.
void CreateMatchRewardsContent(AssetRegistry& registry) {
    engine::ContentScope contentScope(__FILE__);
    auto& commit = registry.Create<SimpleEvent>(match_rewards_assets::OnMatchCompletedCommit);
    // All five modes get the same event, even the pass-and-play mode that has no reward list, and
    // the handler receives it below. A new mode has to be added to this list as well.
    for (const char* mode :
         {match_assets::GameModeBot, match_assets::GameModeLocal, match_assets::GameModeSolo,
          match_assets::GameModeTriples, match_assets::GameModeOnline})
        registry.Get<GameModeBase>(mode)._onMatchCompletedCommit = &commit;

    auto& record = registry.Create<MatchRewardsGrantVariable>(match_rewards_assets::GrantRecord);
    record.key = "match_rewards_granted";
    // Persisted without the check in PersistIfStored: this content counts on the player's storage
    // being there.
    Persist(registry, record);

    auto& handler = registry.Create<MatchCompletedRewardsHandler>(match_rewards_assets::Handler);
    handler._gamesPlayedHandler = &registry.Get<GamesPlayedHandler>(progress_assets::GamesPlayedHandler);
    handler._gameplayHandler = &registry.Get<GameplayHandler>(match_assets::GameplayHandler);
    handler._endGameHandler = &registry.Get<EndGameHandler>(match_assets::EndGameHandler);
    handler._specialRewardsData =
        &registry.Get<SpecialRewardsData_Configurable>(economy_assets::SpecialRewards);
    handler._tutorialsController = &registry.Get<TutorialsController>(assets::TutorialsController);
    handler._rewardsTutorial =
        &CreateRewardList(registry, match_rewards_assets::TutorialRewards, "rewards_tutorial",
                          {{{economy_items::Coins, 50, 0}, {economy_items::Dice, 5, 0}}});
    handler._collectiblesRewardEvent = &registry.Create<IntEvent>(match_rewards_assets::OnCollectiblesReward);
    // Each row becomes one list: a mode name M with a win gives the suffix M_win and the remote
    // key rewards_M_win. Two rows with the same mode and result would ask for the same asset name
    // and the same map entry, so keep the pairs unique.
    for (const DefaultRewardList& d : kDefaultRewardLists) {
        const std::string suffix = std::string(d.modeName) + "_" + ResultKey(d.state);
        auto& list = CreateRewardList(registry, match_rewards_assets::RewardsPrefix + suffix,
                                      "rewards_" + suffix, d.lines);
        // The map is keyed by mode pointer and result. A pair without a row, such as a loss in a
        // solo mode, gets no entry.
        handler._rewards[{&registry.Get<GameModeBase>(d.modeAsset), d.state}] = &list;
    }
    auto& items = registry.Get<Items>(economy_assets::Items);
    // Both special rewards are tickets and share the ticket's icon.
    const auto& icons = registry.Get<CurrencyIcons>(economy_assets::CurrencyIcons);
    // Icons are filed under the item's variable, not its key. An item that is missing or is not an
    // ItemResource is skipped, and so is one without a sprite, so the map may have fewer than four
    // entries.
    for (const auto& [key, sprite] :
         {std::pair{economy_items::Coins, icons.coins}, std::pair{economy_items::Dice, icons.dice},
          std::pair{economy_items::Tickets, icons.tickets}, std::pair{economy_items::Spins, icons.tickets}})
        if (auto* item = dynamic_cast<ItemResource*>(items.GetItem(key)); item && sprite)
            handler._resourceIcons[item->variable] = sprite->image;
    handler._specialWinRewardWheel = {economy_items::Spins, 1, 0};
    handler._specialWinRewardScratch = {economy_items::Tickets, 1, 0};
    handler._items = &items;
    handler._currencyGrant = &registry.Get<CurrencyGrant>(economy_assets::CurrencyGrant);
    handler._grantRecord = &record;
    // The handler gets the very event that the modes were given above; a second event of its own
    // would never hear from them.
    handler._onMatchCompletedCommit = &commit;
    handler._onGameStart = &registry.Get<SimpleEvent>(match_assets::OnGameStart);
}

// ---------------------------------------------------------------------------------------------------
// Lucky roll

// Fires on a first bonus roll, after three online-looking losses in a row, 40 points behind or from the
// third bonus roll of a match, then by a draw whose chances grow by a tenth at each qualifying roll.
const char* const kDefaultLuckyRoll =
    R"({"luckyRollEnabled":true,"unlockLevel":3,"luckyRollLost":3,"luckyRollScoreDiff":40,)"
    R"("luckyRollBonusRolls":3,"luckyRollBonusRollsWeightIncrease":10,"luckyRollFirstBonus":true})";

// Runs after the dice, match and progress content, whose assets it looks up. The match content
// must include the online mode, the only one in which the controller acts.
void CreateLuckyRollContent(AssetRegistry& registry) {
    engine::ContentScope contentScope(__FILE__);
    auto& document = registry.Create<LuckyRollVariableConfigurable>(match_assets::LuckyRollData);
    document.key = match_remote_keys::LuckyRoll;
    // Parsing goes through from_json with its strict types, so a mistyped default shows up while
    // the content is built.
    document._defaultValue = CustomSerializer_JSON<LuckyRollData>::Deserialize(kDefaultLuckyRoll);
    document._onFetch = registry.Find<BoolEvent>(assets::OnRemoteConfigFetched);
    auto& lost = registry.Create<IntVariable>(match_assets::LuckyRollGamesLost);
    // The losing streak and the first-bonus flag get storage keys and, where there is a store,
    // outlast the session. The roll count and the weight are plain members of the controller,
    // because they start over with each match.
    lost.key = "lucky_roll_games_lost";
    PersistIfStored(registry, lost);
    auto& firstBonus = registry.Create<BoolVariable>(match_assets::LuckyRollFirstBonusRoll);
    firstBonus.key = "lucky_roll_first_bonus_roll";
    PersistIfStored(registry, firstBonus);

    auto& controller = registry.Create<LuckyRollController>(match_assets::LuckyRollController);
    controller._luckyRollVariable = &document;
    controller._luckyRollGamesLost = &lost;
    controller._luckyRollFirstBonusRoll = &firstBonus;
    controller._currentLevel = &registry.Get<IntVariable>(progress_assets::CurrentLevel);
    controller._onMatchCompleted = &registry.Get<SimpleEvent>(match_assets::OnMatchCompleted);
    // This is the event the hub raises in StartGame after the mode's set-up; it clears the
    // controller's counters for each new match.
    controller._onGameStartEvent = &registry.Get<SimpleEvent>(match_assets::OnGameStart);
    controller._endGameHandler = &registry.Get<EndGameHandler>(match_assets::EndGameHandler);
    controller._gameplayHandler = &registry.Get<GameplayHandler>(match_assets::GameplayHandler);
    auto& rolls = registry.Get<DiceRollSystem>(dice_assets::DiceRollSystem);
    controller._diceRollSystem = &rolls;
    controller._gameModeOnline = &registry.Get<GameModeBase>(match_assets::GameModeOnline);
    // Closes the circle: the roll system can now ask the controller for an override, and the
    // controller asks the roll system which faces are possible. It comes last, when all the
    // controller's pointers are set.
    rolls._luckyRollController = &controller;
}

}  // namespace kestro
