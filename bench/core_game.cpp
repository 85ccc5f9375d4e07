// Core benchmarks: the line search, one game step, and whole games played by the automatic player.
#include <benchmark/benchmark.h>

#include "support/auto_player.h"
#include "flow/game_flow.h"
#include "flow/game_outlet.h"
#include "flow/program.h"

namespace tavimo {
namespace {

// A settled board from a fixed seed, as the player first sees it.
data SettledBoard(std::uint32_t seed)
{
    data board;
    board.NewBoard(seed);
    SettleNewBoard(board);
    return board;
}

void BM_FindAllMatchesOnSettledBoard(benchmark::State& state)
{
    const data board = SettledBoard(77);
    for (auto _ : state)
        benchmark::DoNotOptimize(board.FindAllMatches());
}
BENCHMARK(BM_FindAllMatchesOnSettledBoard);

void BM_GameStep(benchmark::State& state)
{
    ResetProgram();
    Program.SeedOverride = 77;
    StartGame();
    for (auto _ : state) {
        // Keep the board busy with something to refill, like a game after a move.
        state.PauseTiming();
        Program.Board->ready = false;
        Program.Board->At(4, 4) = 0;
        state.ResumeTiming();
        GameStep();
    }
    ResetProgram();
}
BENCHMARK(BM_GameStep);

// Whole games: the automatic player makes the first line-making swap it finds
// whenever the board is ready; the heartbeat runs until the game ends.
void BM_WholeGame(benchmark::State& state)
{
    bool over = false;
    Outlet.onAnnounce = [&](const std::string&) { over = true; };
    std::int64_t steps = 0;
    std::int64_t stuck = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        ResetProgram();
        Program.SeedOverride = seed++;
        StartGame();
        over = false;
        while (!over) {
            if (Program.Board->ready) {
                const auto move = testing::FindLineSwap(*Program.Board);
                if (!move) {
                    ++stuck; // no move left anywhere: this game can go no further
                    break;
                }
                Program.Board->ClickCell(move->row1, move->col1);
                Program.Board->ClickCell(move->row2, move->col2);
            }
            Heartbeat();
        }
        steps += Program.StepCount;
    }
    state.counters["steps_per_game"] = benchmark::Counter(static_cast<double>(steps) / state.iterations());
    state.counters["time_per_step"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["games_without_moves"] = benchmark::Counter(static_cast<double>(stuck));
    Outlet.DetachAll();
    ResetProgram();
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavimo
