// A full board Redraw into the 400x400 image through the Qt surface, measured beside one plain copy of that
// image; at device pixel ratio 1 and 2 (an 800x800 image showing the same board), and the time it takes to
// make the pictures for a ratio.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <cstring>
#include <memory>

#include "board/board.h"
#include "board/painter.h"
#include "flow/program.h"
#include "ui/drawing/qt_surface.h"

namespace {

using Clock = std::chrono::steady_clock;

// Drawing at ratios above 1 renders SVG through Qt's image plugins, which want an application.
void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ui_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// The ratio of a benchmark: its argument, in hundredths.
qreal RatioOf(const benchmark::State& state) { return static_cast<qreal>(state.range(0)) / 100; }

QImage BoardImage(qreal ratio)
{
    const int side = static_cast<int>(tavimo::kBoardPixels * ratio + 0.5);
    QImage image(side, side, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    return image;
}

struct Setup {
    QImage image;
    QImage copy;
    std::unique_ptr<tavimo::QtSurface> surface;
    tavimo::data board;

    explicit Setup(qreal ratio = 1) : image(BoardImage(ratio)), copy(BoardImage(ratio))
    {
        EnsureApplication();
        tavimo::ResetProgram();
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
    Setup s(RatioOf(state));
    for (auto _ : state)
        s.PlainCopy();
    state.SetBytesProcessed(state.iterations() * s.image.sizeInBytes());
}
BENCHMARK(BM_PlainCopy)->Arg(100)->Arg(200);

// The redraw, with the copy timed in the same loop so that the ratio comes from one run.
// Full: a fresh painter draws every cell, as at the start of a game. At rest: the
// painter of a running game, whose cells already show their values. The copy is of
// the board image at the same ratio (at 2: four times the pixels).
void Redraw(benchmark::State& state, bool full)
{
    Setup s(RatioOf(state));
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
BENCHMARK(BM_RedrawFull)->Arg(100)->Arg(200);
BENCHMARK(BM_RedrawAtRest)->Arg(100)->Arg(200);

// Making the pictures for a ratio, as the window does when it first shows on a screen of that
// ratio or moves to one: the board (every kind, badges, empty cells, a frame) is drawn anew at
// the new ratio, every picture made on the way. The figure minus a full redraw is the making.
void BM_NewRatio(benchmark::State& state)
{
    const qreal ratio = RatioOf(state);
    Setup s(1);
    tavimo::Program.Painter->DrawFrame(3, 3);
    for (auto _ : state) {
        s.surface->SetDevicePixelRatio(ratio);
        benchmark::ClobberMemory();
        state.PauseTiming();
        s.surface->SetDevicePixelRatio(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewRatio)->Arg(125)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
