#pragma once
// The result of a finished match for the local player.
#include <cstdint>

namespace kestro {

enum class EndGameState : int32_t { Lose = -1, Draw = 0, Win = 1 };

constexpr const char* EndGameStateName(EndGameState state) {
    switch (state) {
        case EndGameState::Lose:
            return "Lose";
        case EndGameState::Draw:
            return "Draw";
        case EndGameState::Win:
            return "Win";
    }
    return "Unknown";
}

}  // namespace kestro
