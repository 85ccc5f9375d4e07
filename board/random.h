// The board's pseudo-random generator: seeded, portable, replayable.
#pragma once
#include <cstdint>
#include <random>

namespace tavimo {

// std::mt19937 is specified bit for bit by the standard, but the standard's
// distributions are not, so the bounded draw is written here: a given seed
// replays the same game with any compiler and standard library.
class Random {
public:
    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    // A uniform whole number from 0 to n - 1. Precondition: n >= 1.
    int Below(int n);

private:
    std::mt19937 engine_{5489u};
};

// A seed taken from the wall clock, for games that need not be replayed.
std::uint32_t ClockSeed();

}  // namespace tavimo
