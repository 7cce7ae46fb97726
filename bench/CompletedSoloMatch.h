#pragma once
// The running game on a real store file, in a solo match with every box but the last scored and the
// turn at the last box: a benchmark completes it again and again.
//
//   CompletedSoloMatch match;
//   if (!match.Start()) ...;       // false when no solo match was reached
//   match.Rearm();                 // the last box saved and a new completion allowed
//   match.solo->TriggerLevelComplete();
#include <memory>

#include "BenchContext.h"
#include "app/Game.h"
#include "app/Options.h"
#include "engine/automation/ScriptDriver.h"
#include "match/GameModeSolo.h"
#include "match/MatchContent.h"
#include "match/SaveSystem.h"
#include "support/TutorialDoneDataDir.h"

namespace kestro::bench {

struct CompletedSoloMatch {
    BenchDir dir;
    std::unique_ptr<app::Game> game;
    GameModeSolo* solo = nullptr;
    SaveSystem* save = nullptr;
    SimpleEvent* onGameStart = nullptr;
    IntVariable* turn = nullptr;

    bool Start() {
        app::Options options;
        options.headless = true;
        options.seed = 5;
        options.dataDir = testing::TutorialDoneDataDir(dir.path / "data");
        game = std::make_unique<app::Game>(options);
        game->Start();
        engine::ScriptDriver driver(game->Scene(), game->Loop());
        if (!driver.Load("waitfor ModeSolo 15\nwait 0.8s\ntap ModeSolo\nwaitfor FirstRollButton 10\n") ||
            driver.RunToEnd(60000) != 0)
            return false;
        AssetRegistry& registry = game->Registry();
        solo = &registry.Get<GameModeSolo>(match_assets::GameModeSolo);
        save = &registry.Get<SaveSystem>(match_assets::SaveSystem);
        onGameStart = &registry.Get<SimpleEvent>(match_assets::OnGameStart);
        for (auto& [key, value] : solo->PlayerScores[0].playerScoreCard.ScoreData)
            if (key.diceCombinationType != DiceCombinationType::Bonus) value = 5;
        turn = &registry.Get<IntVariable>(match_assets::Turn);
        turn->SetValue(13);
        return true;
    }
    // The last box scored and saved, the next completion allowed, as before a real one. The game's
    // start is raised one turn short of the end: at the end its start completes the match itself, and
    // the timed completion would only be refused as a second one.
    void Rearm() {
        turn->SetValue(12);
        onGameStart->Invoke();
        turn->SetValue(13);
        save->SaveBetweenTurns();
    }
};

}  // namespace kestro::bench
