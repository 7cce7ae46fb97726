#pragma once
// The match as the content creates it, over the shared test world: hub, modes, opponent and ramps,
// with what the match allows (a roll, a commit) as the buttons see it. A scripted turn places fixed
// faces (one roll), selects a category through the selection event and commits with the play button;
// `HandOver` advances the commit's animation delay.
#include <array>
#include <string>

#include "dice/AdaptiveBot.h"
#include "dice/DiceContent.h"
#include "dice/DiceRollSystem.h"
#include "dice/DifficultyRamp.h"
#include "dice/ScoreCalculationBase.h"
#include "match/EndGameHandler.h"
#include "match/GameModeBot.h"
#include "match/GameModeLocalMultiplayer.h"
#include "match/GameModeSolo.h"
#include "match/GameModeTriples.h"
#include "match/GameplayHandler.h"
#include "match/MatchContent.h"
#include "match/SaveSystem.h"
#include "support/TestContext.h"

namespace kestro::testing {

class MatchTest : public GameTest {
  protected:
    AllowedVariable* rollAllowed = nullptr;
    AllowedVariable* playAllowed = nullptr;
    GameplayHandler* hub = nullptr;
    EndGameHandler* endGame = nullptr;
    DiceRollSystem* rolls = nullptr;
    AdaptiveBot* opponent = nullptr;
    GameModeBot* botMode = nullptr;
    GameModeLocalMultiplayer* localMode = nullptr;
    GameModeSolo* soloMode = nullptr;
    GameModeTriples* triplesMode = nullptr;
    IntVariable* turn = nullptr;
    IntVariable* currentPlayer = nullptr;
    IntVariable* inputBlocked = nullptr;
    FloatVariable* luckiness = nullptr;
    int matchesCompleted = 0;
    int multiKestros = 0;
    int kestros = 0;
    SubscriptionBag subs;

    // Remote values set before the content is enabled (key, JSON text).
    virtual void RemoteValues() {}

    void SetUp() override {
        RemoteValues();
        CreateDiceContent(registry);
        CreateMatchContent(registry);
        registry.EnableAll();
        hub = &registry.Get<GameplayHandler>(match_assets::GameplayHandler);
        endGame = &registry.Get<EndGameHandler>(match_assets::EndGameHandler);
        rolls = &registry.Get<DiceRollSystem>(dice_assets::DiceRollSystem);
        opponent = &registry.Get<AdaptiveBot>(match_assets::BotPlayer);
        botMode = &registry.Get<GameModeBot>(match_assets::GameModeBot);
        localMode = &registry.Get<GameModeLocalMultiplayer>(match_assets::GameModeLocal);
        soloMode = &registry.Get<GameModeSolo>(match_assets::GameModeSolo);
        triplesMode = &registry.Get<GameModeTriples>(match_assets::GameModeTriples);
        turn = &registry.Get<IntVariable>(match_assets::Turn);
        currentPlayer = &registry.Get<IntVariable>(match_assets::CurrentPlayerIndex);
        inputBlocked = &registry.Get<IntVariable>(match_assets::InputBlocked);
        luckiness = &registry.Get<FloatVariable>(dice_assets::PlayerLuckiness);
        rollAllowed = &registry.Get<AllowedVariable>(match_assets::RollAllowed);
        playAllowed = &registry.Get<AllowedVariable>(match_assets::PlayAllowed);
        registry.Get<StringVariable>(match_assets::PlayerName).SetValue("Ann");
        subs += registry.Get<SimpleEvent>(match_assets::OnMatchCompleted).Subscribe([this] {
            ++matchesCompleted;
        });
        subs += registry.Get<SimpleEvent>(match_assets::OnMultiKestro).Subscribe([this] { ++multiKestros; });
        subs += registry.Get<SimpleEvent>(match_assets::OnKestro).Subscribe([this] { ++kestros; });
    }

    double AnimationDelay() const {
        return registry.Get<FloatVariable>(match_assets::PlayScoreAnimationDuration).Value();
    }
    void ShowOpponentRolls(bool show) {
        registry.Get<BoolVariable_Configurable>(match_assets::ShowOpponentRollsBot).SetValue(show);
    }

    // The start request as a mode button raises it, then play begins as the versus intro starts it.
    void Start(GameModeBase& mode) {
        registry.Get<GameModeBaseEvent>(match_assets::OnGameModeStartGame).Invoke(&mode);
        registry.Get<SimpleEventOrdered>(match_assets::OnGameplayStarted).Invoke();
    }

    ScoreCalculationBase& Rule(DiceCombinationType t, int column = 0) {
        static constexpr const char* names[] = {
            "Aces",        "Twos",      "Threes",        "Fours",         "Fives",  "Sixes", "ThreeOfAKind",
            "FourOfAKind", "FullHouse", "SmallStraight", "LargeStraight", "Kestro", "Chance"};
        std::string name = std::string(dice_assets::ScoreCalculationPrefix) + names[int(t)];
        if (column > 0) name += "_" + std::to_string(column);
        return registry.Get<ScoreCalculationBase>(name);
    }

    // One scripted turn of the player whose turn it is: fixed faces, select, play; then the hand-over.
    void PlayTurn(const std::array<int, 5>& faces, DiceCombinationType category, int column = 0) {
        rolls->Roll(std::span<const int>(faces), false);
        registry.Get<ScoreCalculationChangedEvent>(match_assets::OnScoreCalculationChanged)
            .Invoke(&Rule(category, column));
        hub->PlayScore();
        world->Advance(AnimationDelay());
    }

    // Runs the opponent's turns (and their hand-overs) until it is player 0's turn again or the match
    // is over; every pause is advanced by the manual loop.
    void RunOpponent(int maxFrames = 100000) {
        for (int i = 0; i < maxFrames && matchesCompleted == 0; ++i) {
            if (currentPlayer->Value() == 0 && inputBlocked->Value() == 0 && !botMode->HandOverPending())
                return;
            world->Frames(1);
        }
    }
};

// The scripted card of one column: the upper section reaches 66 (bonus 35), five of a kind scores
// 50, two more five-of-a-kinds score 50 in Four of a kind and Chance, then the lower section.
struct ScriptedTurn {
    std::array<int, 5> faces;
    DiceCombinationType category;
};
inline const std::array<ScriptedTurn, 13> kScript = {{
    {{1, 1, 1, 2, 3}, DiceCombinationType::Aces},           // 3
    {{2, 2, 2, 5, 6}, DiceCombinationType::Twos},           // 6
    {{3, 3, 3, 3, 1}, DiceCombinationType::Threes},         // 12
    {{4, 4, 4, 1, 2}, DiceCombinationType::Fours},          // 12
    {{5, 5, 5, 2, 2}, DiceCombinationType::Fives},          // 15
    {{6, 6, 6, 1, 1}, DiceCombinationType::Sixes},          // 18: upper 66, bonus 35
    {{5, 5, 5, 5, 5}, DiceCombinationType::Kestro},         // 50
    {{6, 6, 6, 6, 6}, DiceCombinationType::FourOfAKind},    // 50 by the extra rule (celebrated)
    {{2, 2, 2, 2, 2}, DiceCombinationType::Chance},         // 50 again, no celebration
    {{1, 2, 3, 4, 6}, DiceCombinationType::SmallStraight},  // 30
    {{2, 3, 4, 5, 6}, DiceCombinationType::LargeStraight},  // 40
    {{3, 3, 5, 5, 5}, DiceCombinationType::FullHouse},      // 25
    {{6, 6, 6, 4, 4}, DiceCombinationType::ThreeOfAKind},   // 26
}};
inline constexpr int kScriptTotal = 66 + 35 + 50 + 50 + 50 + 30 + 40 + 25 + 26;  // 372

// A weak card: every category scores little and the upper section stays far below the bonus.
inline const std::array<ScriptedTurn, 13> kWeakScript = {{
    {{1, 2, 3, 5, 5}, DiceCombinationType::Aces},           // 1
    {{1, 2, 3, 5, 5}, DiceCombinationType::Twos},           // 2
    {{1, 2, 3, 5, 5}, DiceCombinationType::Threes},         // 3
    {{1, 2, 3, 5, 5}, DiceCombinationType::Fours},          // 0
    {{1, 2, 3, 5, 5}, DiceCombinationType::Fives},          // 10
    {{1, 2, 3, 5, 5}, DiceCombinationType::Sixes},          // 0
    {{1, 2, 3, 5, 5}, DiceCombinationType::Kestro},         // 0
    {{1, 2, 3, 5, 5}, DiceCombinationType::FourOfAKind},    // 0
    {{1, 2, 3, 5, 5}, DiceCombinationType::Chance},         // 16
    {{1, 2, 3, 5, 5}, DiceCombinationType::SmallStraight},  // 0
    {{1, 2, 3, 5, 5}, DiceCombinationType::LargeStraight},  // 0
    {{1, 2, 3, 5, 5}, DiceCombinationType::FullHouse},      // 0
    {{1, 2, 3, 5, 5}, DiceCombinationType::ThreeOfAKind},   // 0
}};
inline constexpr int kWeakTotal = 1 + 2 + 3 + 10 + 16;  // 32

}  // namespace kestro::testing
