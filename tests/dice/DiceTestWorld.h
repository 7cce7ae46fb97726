#pragma once
// The dice subsystem as the content creates it, over the shared test world: a fixed two-player match
// (cards and mode flag in `gameplay`), the current-player index, and direct access to the dice.
#include <array>

#include "dice/DiceBehavior.h"
#include "dice/DiceContent.h"
#include "dice/DiceRollConfigurationBase.h"
#include "dice/DiceRollSystem.h"
#include "dice/IDiceGameplayHandler.h"
#include "dice/ScoreCalculationBase.h"
#include "support/TestContext.h"

namespace kestro::testing {

class DiceTest : public GameTest {
  protected:
    StaticDiceGameplay gameplay{2};
    IntVariable* currentPlayer = nullptr;
    DiceRollSystem* rolls = nullptr;
    DiceRollConfigurationBase* config = nullptr;

    void SetUp() override {
        currentPlayer = &registry.Create<IntVariable>("Test_CurrentPlayer");
        CreateDiceContent(registry);
        WireDiceMatch(registry, *currentPlayer, gameplay);
        registry.EnableAll();
        rolls = &registry.Get<DiceRollSystem>(dice_assets::DiceRollSystem);
        config = &registry.Get<DiceRollConfigurationBase>(dice_assets::DefaultRollConfiguration);
        rolls->Reset();
    }

    DiceBehavior& Die(int i) { return *rolls->Dices[size_t(i)]; }
    ScoreCalculationBase& Rule(DiceCombinationType t) {
        static constexpr const char* names[] = {
            "Aces",        "Twos",      "Threes",        "Fours",         "Fives",  "Sixes", "ThreeOfAKind",
            "FourOfAKind", "FullHouse", "SmallStraight", "LargeStraight", "Kestro", "Chance"};
        return registry.Get<ScoreCalculationBase>(std::string(dice_assets::ScoreCalculationPrefix) +
                                                  names[static_cast<int>(t)]);
    }
    // Writes faces directly (no notification) and holds the dice marked in `held`.
    void Place(const DiceFaces& faces, std::array<bool, 5> held = {}) {
        for (int i = 0; i < 5; ++i) {
            Die(i).DiceValue = faces[size_t(i)];
            Die(i)._isLocked = held[size_t(i)];
        }
    }
    void SetCurrentPlayer(int player) { currentPlayer->SetValue(player); }
    void SetSwitches(bool player, bool bot) {
        config->_kestroLimitPerMatchPlayer->SetValue(player);
        config->_kestroLimitPerMatchBot->SetValue(bot);
    }
    // Writes `count` slots of 50 into a player's card (lower section first).
    void ScoreFifties(int player, int count) {
        const DiceCombinationType slots[] = {DiceCombinationType::Kestro, DiceCombinationType::Chance,
                                             DiceCombinationType::ThreeOfAKind};
        for (int i = 0; i < count; ++i)
            gameplay.cards[size_t(player)].ScoreData[DiceCombinationData(slots[i], 0)] = 50;
    }
};

}  // namespace kestro::testing
