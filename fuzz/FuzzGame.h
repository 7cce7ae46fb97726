#pragma once
// The whole game, headless, for targets that feed outside data through its real assets: one instance
// per fuzzing process, in a data folder of its own that is removed at exit.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"

namespace kestro::fuzz {

class FuzzGame {
  public:
    FuzzGame() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestro-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        app::Options options;
        options.headless = true;
        options.dataDir = dir_;
        options.seed = 1;
        game_ = std::make_unique<app::Game>(options);
        game_->Start();
        game_->Loop().Frames(3);
    }
    ~FuzzGame() {
        game_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    app::Game& Game() { return *game_; }

  private:
    std::string dir_;
    std::unique_ptr<app::Game> game_;
};

// Made on first use; libFuzzer ends the process with exit(), which runs the destructor.
inline FuzzGame& SharedGame() {
    static FuzzGame game;
    return game;
}

}  // namespace kestro::fuzz
