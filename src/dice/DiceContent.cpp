/*
 * Builds the dice assets in a registry and links them to each other by pointer. The roll engine is
 * created early because the dice, the configuration and the rules all point back to it, and it in
 * turn receives the lists of dice and rules. The links to the current player and the match cards
 * are set by a second call, which looks up the engine and configuration by name and so must come
 * after the first.
 */
#include "dice/DiceContent.h"

#include <string>

#include "dice/DiceBehavior.h"
#include "dice/DiceRollConfigurationBase.h"
#include "dice/DiceRollSystem.h"
#include "dice/ScoreCalculationBase.h"
#include "foundation/ConfigurableVariables.h"
#include "foundation/Events.h"
#include "foundation/FoundationContent.h"
#include "foundation/Variables.h"

namespace kestro {

namespace {

// Indexed by category number, so the order must follow the enumeration from Aces (0) to Chance
// (12). Bonus (13) has no entry and must not be passed to CreateRule.
constexpr const char* kRuleNames[] = {
    "Aces",        "Twos",      "Threes",        "Fours",         "Fives",  "Sixes", "ThreeOfAKind",
    "FourOfAKind", "FullHouse", "SmallStraight", "LargeStraight", "Kestro", "Chance"};

template <class Rule>
Rule& CreateRule(AssetRegistry& registry, DiceRollSystem& rollSystem, DiceCombinationType type) {
    // The asset name is the prefix plus the table entry: category 6 becomes
    // "ScoreCalculation_ThreeOfAKind".
    auto& rule = registry.Create<Rule>(std::string(dice_assets::ScoreCalculationPrefix) +
                                       kRuleNames[static_cast<int>(type)]);
    rule.DiceCombination = DiceCombinationData(type, 0);
    rule.diceRollSystem = &rollSystem;
    return rule;
}

// Makes a switch that is on by default, tied to a remote key and to the event raised when the
// remote configuration has been fetched. That event is looked up by name here, so the foundation's
// content has to be in the registry already.
BoolVariable& CreateCapSwitch(AssetRegistry& registry, const char* name, const char* key) {
    auto& v = registry.Create<BoolVariable_Configurable>(name);
    v.key = key;
    v._defaultValue = true;
    v._onFetch = registry.Find<BoolEvent>(assets::OnRemoteConfigFetched);
    return v;
}

}  // namespace

void CreateDiceContent(AssetRegistry& registry) {
    engine::ContentScope contentScope(__FILE__);
    auto& onDiceRoll = registry.Create<SimpleEvent>(dice_assets::OnDiceRoll);
    auto& onWrongRoll = registry.Create<SimpleEvent>(dice_assets::OnWrongRoll);
    auto& luckiness = registry.Create<FloatVariable>(dice_assets::PlayerLuckiness);
    luckiness._defaultValue = 0.0f;

    auto& rollSystem = registry.Create<DiceRollSystem>(dice_assets::DiceRollSystem);
    rollSystem.MaxRolls = 3;
    rollSystem._onDiceRoll = &onDiceRoll;
    rollSystem._playerLuckiness = &luckiness;
    for (int i = 0; i < 5; ++i) {
        auto& die = registry.Create<DiceBehavior>(std::string(dice_assets::DiePrefix) + std::to_string(i));
        die._diceIndex = i;
        die._diceRollSystem = &rollSystem;
        // Pushed in index order, so a die's place in the list equals its _diceIndex; code that
        // turns a die index into a list position relies on this.
        rollSystem.Dices.push_back(&die);
    }

    auto& config = registry.Create<DiceRollConfigurationBase>(dice_assets::DefaultRollConfiguration);
    config._diceRollSystem = &rollSystem;
    config._onWrongRoll = &onWrongRoll;
    // Player and opponent have separate switches, so the cap on five of a kind can be turned off
    // for one and kept for the other.
    config._kestroLimitPerMatchPlayer = &CreateCapSwitch(registry, dice_assets::KestroLimitPerMatchPlayer,
                                                         dice_remote_keys::KestroLimitPerMatchPlayer);
    config._kestroLimitPerMatchBot = &CreateCapSwitch(registry, dice_assets::KestroLimitPerMatchBot,
                                                      dice_remote_keys::KestroLimitPerMatchBot);
    config.checkLuck = true;
    config.showBonusButtons = true;
    rollSystem._defaultDiceRollConfiguration = &config;

    using T = DiceCombinationType;
    // Filled in category order, so that a rule's position equals its category number; the lookup
    // by category further down depends on it.
    std::vector<ScoreCalculationBase*> rules;
    for (int face = 1; face <= 6; ++face) {
        // Upper categories are numbered one below the face they count: face 1 is Aces (0), face 6
        // is Sixes (5).
        auto& rule = CreateRule<ScoreCalculationSameNumber>(registry, rollSystem, static_cast<T>(face - 1));
        rule._diceValue = static_cast<DiceValues>(face);
        rules.push_back(&rule);
    }
    auto& three = CreateRule<ScoreCalculationOfAKind>(registry, rollSystem, T::ThreeOfAKind);
    three._numberOfDices = 3;
    auto& four = CreateRule<ScoreCalculationOfAKind>(registry, rollSystem, T::FourOfAKind);
    four._numberOfDices = 4;
    auto& fullHouse = CreateRule<ScoreCalculationFullHouse>(registry, rollSystem, T::FullHouse);
    fullHouse._scoreValue = 25;
    auto& small = CreateRule<ScoreCalculationSequence>(registry, rollSystem, T::SmallStraight);
    small._scoreValue = 30;
    // Three runs of four cover every small straight on six faces; the large straight below needs
    // only two runs of five.
    small._diceSequences = {{1, 2, 3, 4}, {2, 3, 4, 5}, {3, 4, 5, 6}};
    auto& large = CreateRule<ScoreCalculationSequence>(registry, rollSystem, T::LargeStraight);
    large._scoreValue = 40;
    large._diceSequences = {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}};
    auto& kestro = CreateRule<ScoreCalculationKestro>(registry, rollSystem, T::Kestro);
    kestro._scoreValue = 50;
    auto& chance = CreateRule<ScoreCalculationChance>(registry, rollSystem, T::Chance);
    // Continues at position 6 after the six upper rules, so these seven must stay in enumeration
    // order: Kestro lands at 11 and Chance at 12.
    rules.insert(rules.end(), {&three, &four, &fullHouse, &small, &large, &kestro, &chance});
    rollSystem._scoreCalculations = rules;

    // First-roll targets, most ambitious first: aggressiveness 1 aims at five of a kind, the local
    // player's 0.5 at the middle of what is still open. Chance is last, so it is only a target alone.
    auto rule = [&](T t) { return rules[size_t(static_cast<int>(t))]; };
    // The same thirteen rule objects as in _scoreCalculations, only in another order, so a change
    // to a rule shows through both lists.
    rollSystem._combinationWeights = {rule(T::Kestro),        rule(T::LargeStraight), rule(T::FullHouse),
                                      rule(T::SmallStraight), rule(T::FourOfAKind),   rule(T::ThreeOfAKind),
                                      rule(T::Sixes),         rule(T::Fives),         rule(T::Fours),
                                      rule(T::Threes),        rule(T::Twos),          rule(T::Aces),
                                      rule(T::Chance)};
}

// Stores the addresses of the arguments, so the index variable and the handler must outlive their
// use by the engine and configuration. Both objects get the same pair, which keeps their view of
// whose turn it is in step.
void WireDiceMatch(AssetRegistry& registry, IntVariable& currentPlayer, IDiceGameplayHandler& gameplay) {
    auto& rollSystem = registry.Get<DiceRollSystem>(dice_assets::DiceRollSystem);
    auto& config = registry.Get<DiceRollConfigurationBase>(dice_assets::DefaultRollConfiguration);
    rollSystem.currentPlayerIndex = &currentPlayer;
    rollSystem._gameplayHandler = &gameplay;
    config._currentPlayer = &currentPlayer;
    config._gameplayHandler = &gameplay;
}

}  // namespace kestro
