#pragma once
// Whole matches against the computer opponent, headless, through the real hub, modes, roll engine,
// ramp and opponent; every wait is zero, so the manual loop only steps the frames in which delayed
// calls land. The local player rolls with the roll button (steered by the luckiness the ramp drew) and
// plays as the opponent's own evaluation would at wiseness 1, aggressiveness 0 and eagerness 0: the
// same holds, the same stop rule and the same choice of category.
//
//   BotMatchSimulator sim(seed, configDocument);   // "" keeps the designer's default ramps
//   sim.gamesPlayed = 4;                           // the match is game number 5 of the ramp
//   BotMatchResult r = sim.PlayMatch();
#include <cstdint>
#include <string>

#include "engine/AppLifecycle.h"
#include "engine/Clock.h"
#include "engine/EngineLog.h"
#include "engine/FrameLoop.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "foundation/Asset.h"
#include "foundation/GameContext.h"
#include "foundation/Subscription.h"

namespace kestro {

class AdaptiveBot;
class DiceRollSystem;
class FloatVariable;
class GameModeBaseEvent;
class GameModeBot;
class GameplayHandler;
class IntVariable;
class ScoreCalculationChangedEvent;
class SimpleEventOrdered;

struct BotMatchResult {
    bool completed = false;  // false only if the match never reached its end
    int playerScore = 0;
    int opponentScore = 0;
    int playerTurns = 0;
    int playerFirstRollKestros = 0;  // turns of the local player whose first roll showed five of a kind
    bool openingKestro = false;      // the match's first roll, with every category open, did
    float playerLuckiness = 0;       // as drawn for the match
};

class BotMatchSimulator {
  public:
    // `configDocument`: a remote-config document made active before the assets are enabled, as the
    // game does with its embedded one; empty keeps the designer's defaults.
    explicit BotMatchSimulator(uint64_t seed, const std::string& configDocument = {});
    ~BotMatchSimulator();

    // Opponent games played before this match; the ramp is read for this number plus one.
    int gamesPlayed = 0;

    // Both five-of-a-kind caps on or off (on by default, as in the game).
    void SetCaps(bool on);
    // One whole match. With `noLuck`, neither side's rolls are steered (skill alone).
    BotMatchResult PlayMatch(bool noLuck = false);

    AssetRegistry& Registry() { return registry_; }

  private:
    void LocalTurn(BotMatchResult& result);

    engine::FrameLoop loop_;
    engine::ManualClock clock_;
    engine::Random random_;
    engine::EngineLog engineLog_;
    engine::RecordingCrashReporter crash_;
    engine::MemoryKeyValueStore store_;
    engine::AppLifecycle lifecycle_;
    GameContext ctx_{loop_, clock_, random_, engineLog_, crash_, store_, lifecycle_};
    AssetRegistry registry_{ctx_};

    GameplayHandler* hub_ = nullptr;
    GameModeBot* bot_ = nullptr;
    AdaptiveBot* opponent_ = nullptr;
    DiceRollSystem* rolls_ = nullptr;
    IntVariable* current_ = nullptr;
    IntVariable* blocked_ = nullptr;
    FloatVariable* luckiness_ = nullptr;
    GameModeBaseEvent* start_ = nullptr;
    SimpleEventOrdered* gameplayStarted_ = nullptr;
    ScoreCalculationChangedEvent* select_ = nullptr;
    // The opponent's hold logic, lent to the local player.
    AdaptiveBot* localHands_ = nullptr;
    bool completed_ = false;
    Subscription completedSub_;
};

}  // namespace kestro
