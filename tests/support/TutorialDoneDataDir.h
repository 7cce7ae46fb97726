#pragma once
// A data folder whose player has already finished the first-match tutorial, so that a start opens the
// home screen as it always did before the tutorial existed. Tests and scripts that are about something
// else than the tutorial start from one; the tutorial's own tests start from an empty folder.
//
//   options.dataDir = kestro::testing::TutorialDoneDataDir(dir / "data");
//
// The folder is made by a real first start, stopped once the systems have started and before the
// first screen opens, with the completed flag set: the store holds what a first start writes (start
// balances, the storage's in-use marker), so the next start is the player's first on home. The run's
// analytics log and the language it took from this process's locale are removed, so a test reads only
// its own run's events and its own start picks the language.
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "engine/Clock.h"
#include "engine/SqliteKeyValueStore.h"
#include "foundation/FoundationContent.h"
#include "foundation/Variables.h"
#include "shell/ShellContent.h"

namespace kestro::testing {

inline std::string TutorialDoneDataDir(const std::filesystem::path& dir) {
    {
        app::Options options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = dir.string();
        app::Game game(options);
        game.Start();
        // The splash's half second and the systems' start, short of the first screen's 0.33 s.
        for (int i = 0; i < 45 && !game.Loop().QuitRequested(); ++i) game.Loop().Frames(1);
        if (auto* done = game.Registry().Find<BoolVariable>(assets::TutorialCompleted)) {
            done->SetValue(true);
            done->ForceSerialize();
        }
        game.Loop().Frames(1);
        game.Quit();
    }
    {
        engine::SystemClock clock;
        auto opened = engine::SqliteKeyValueStore::Open((dir / "kestro.db").string(), clock);
        if (opened.store) {
            opened.store->Delete("language");
            opened.store->Flush();
        }
    }
    std::error_code ignored;
    std::filesystem::remove(dir / "analytics.jsonl", ignored);
    return dir.string();
}

}  // namespace kestro::testing
