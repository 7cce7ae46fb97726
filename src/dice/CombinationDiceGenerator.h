#pragma once
// Steered faces for the full-house and straight targets, from the faces already known in this roll
// (the free dice rolled so far, then the held dice).
#include <span>

#include "engine/Random.h"

namespace kestro {

class CombinationDiceGenerator {
  public:
    // A face 1..6 other than `value`, drawn until it differs.
    static int GenerateDieExcept(int value, engine::Random& random);
    // The first of 6, 5, 4, 3, 2, 1 not among the faces; -1 (no steering) when all six are there.
    static int Straight(std::span<const int> dice);
    // The face that moves the known faces toward a full house; may draw a fresh luck test.
    static int FullHouseDieRoll(std::span<const int> dice, float luckiness, float aggressiveness,
                                engine::Random& random);
};

}  // namespace kestro
