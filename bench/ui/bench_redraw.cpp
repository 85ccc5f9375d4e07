// A full board Redraw into the 400x400 image through the Qt surface, measured beside one plain copy of that image.
#include <benchmark/benchmark.h>

#include <QImage>
#include <chrono>
#include <cstring>
#include <memory>

#include "board/board.h"
#include "board/painter.h"
#include "flow/program.h"
#include "ui/qt_surface.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Setup {
    QImage image{tavimo::kBoardPixels, tavimo::kBoardPixels, QImage::Format_RGB32};
    QImage copy{tavimo::kBoardPixels, tavimo::kBoardPixels, QImage::Format_RGB32};
    std::unique_ptr<tavimo::QtSurface> surface;
    tavimo::data board;

    Setup()
    {
        tavimo::ResetProgram();
        image.fill(Qt::black);
        copy.fill(Qt::black);
        // The window repaints the reported rectangle; here the report costs a call, as there.
        surface = std::make_unique<tavimo::QtSurface>(image, [](const QRect& r) { benchmark::DoNotOptimize(r); });
        tavimo::Program.Painter = std::make_unique<tavimo::list>(*surface);
        board.NewBoard(12345);
        for (int i = 0; i < tavimo::kCellCount; i += 7)
            board.cells[static_cast<std::size_t>(i)] += 10;  // some badges
        board.cells[20] = 0;                                 // and empty cells
        board.cells[41] = 0;
        board.Redraw();  // pictures keyed and stretched once, as in a running game
    }
    ~Setup() { tavimo::ResetProgram(); }

    void PlainCopy()
    {
        std::memcpy(copy.bits(), image.constBits(), static_cast<std::size_t>(image.sizeInBytes()));
        benchmark::ClobberMemory();
    }
};

void BM_PlainCopy(benchmark::State& state)
{
    Setup s;
    for (auto _ : state)
        s.PlainCopy();
    state.SetBytesProcessed(state.iterations() * s.image.sizeInBytes());
}
BENCHMARK(BM_PlainCopy);

// The redraw, with the copy timed in the same loop so that the ratio comes from one run.
// Full: a fresh painter draws every cell, as at the start of a game. At rest: the
// painter of a running game, whose cells already show their values.
void Redraw(benchmark::State& state, bool full)
{
    Setup s;
    Clock::duration redraw{}, copy{};
    for (auto _ : state) {
        if (full)
            tavimo::Program.Painter = std::make_unique<tavimo::list>(*s.surface);
        const auto t0 = Clock::now();
        s.board.Redraw();
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        state.PauseTiming();
        const auto c0 = Clock::now();
        s.PlainCopy();
        copy += Clock::now() - c0;
        state.ResumeTiming();
        redraw += t1 - t0;
    }
    state.counters["times_plain_copy"] =
        copy.count() > 0 ? static_cast<double>(redraw.count()) / static_cast<double>(copy.count()) : 0.0;
}
void BM_RedrawFull(benchmark::State& state) { Redraw(state, true); }
void BM_RedrawAtRest(benchmark::State& state) { Redraw(state, false); }
BENCHMARK(BM_RedrawFull);
BENCHMARK(BM_RedrawAtRest);

}  // namespace
