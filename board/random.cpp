// Bounded draws on top of mt19937 and the clock seed.
#include "board/random.h"

#include <chrono>

namespace tavimo {

int Random::Below(int n)
{
    // Rejection sampling: drop the top partial block of 2^32 so that every
    // result is equally likely.
    const std::uint64_t range = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = (std::uint64_t{1} << 32) / range * range;
    std::uint64_t x = 0;
    do {
        x = engine_();
    } while (x >= limit);
    return static_cast<int>(x % range);
}

std::uint32_t ClockSeed()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

}  // namespace tavimo
