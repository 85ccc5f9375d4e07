// Soak tool: any number of seeded random steps (clicks, moves, heartbeat ticks) with the board's rules checked after each; prints steps per second.
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/soak.h"

namespace {

// A whole number from a command-line argument, or nothing if it is not one.
bool ParseCount(const char* text, std::uint64_t& out)
{
    if (text == nullptr || *text < '0' || *text > '9')
        return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(text, &end, 10);
    return errno == 0 && *end == '\0';
}

}  // namespace

int main(int argc, char** argv)
{
    std::uint64_t steps = 1'000'000;
    std::uint64_t seed = 1;
    if (argc > 3 || (argc > 1 && !ParseCount(argv[1], steps)) || (argc > 2 && !ParseCount(argv[2], seed)) ||
        seed > UINT32_MAX) {
        std::fprintf(stderr, "usage: %s [steps (default 1000000)] [seed 0..4294967295 (default 1)]\n", argv[0]);
        return 2;
    }

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    tavimo::testing::Soak soak(static_cast<std::uint32_t>(seed));
    // A progress line now and then, so that a long run shows it is alive.
    const std::uint64_t reportEvery = steps >= 100 ? steps / 10 : steps + 1;
    for (std::uint64_t i = 1; i <= steps; ++i) {
        if (const std::string broken = soak.Step(); !broken.empty()) {
            std::printf("FAILED at step %llu of seed %llu (game %lld): %s\n", static_cast<unsigned long long>(i),
                        static_cast<unsigned long long>(seed), static_cast<long long>(soak.games), broken.c_str());
            return 1;
        }
        if (i % reportEvery == 0) {
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            std::printf("%llu steps, %lld games, %.0f s\n", static_cast<unsigned long long>(i),
                        static_cast<long long>(soak.games), seconds);
            std::fflush(stdout);
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%llu steps (%lld games, %lld game steps) with every rule holding, seed %llu: %.1f s, %.0f steps/s\n",
                static_cast<unsigned long long>(steps), static_cast<long long>(soak.games),
                static_cast<long long>(soak.gameSteps), static_cast<unsigned long long>(seed), seconds,
                seconds > 0 ? static_cast<double>(steps) / seconds : 0.0);
    return 0;
}
