// Game flow: the start sequence, game steps, the end above 100, and Start during a game.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/auto_player.h"
#include "flow/game_flow.h"
#include "test_helpers.h"

namespace tavimo {
namespace {

using testing::FindLineSwap;
using testing::RecordingOutlet;
using testing::RecordingSurface;
using testing::ShownCells;
using Calls = std::vector<std::string>;

class GameFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProgram();
        Program.Canvas = &surface;
        Program.SeedOverride = 2024;
    }
    void TearDown() override { ResetProgram(); }

    // Ticks until the next game step has run; returns the calls it made.
    Calls TicksToNextStep()
    {
        outlet.calls.clear();
        for (int i = 0; i < 3; ++i)
            Heartbeat();
        return outlet.calls;
    }

    RecordingSurface surface;
    RecordingOutlet outlet;
};

// A seed whose first board holds lines, so that Start has something to settle.
std::uint32_t SeedWithLinesOnTheFirstBoard()
{
    for (std::uint32_t seed = 1;; ++seed) {
        data probe;
        probe.NewBoard(seed);
        if (!probe.FindAllMatches().empty())
            return seed;
    }
}

// The start sequence, on a board dealt without lines and on one that must be settled first.
TEST_F(GameFlow, StartPlaysShowsSettlesDrawsThenSwitchesOn)
{
    const std::uint32_t withLines = SeedWithLinesOnTheFirstBoard();
    for (const std::uint32_t seed : {2024u, withLines}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        ResetProgram();
        Program.Canvas = &surface;
        Program.SeedOverride = seed;
        surface.draws.clear();
        outlet.calls.clear();
        StartGame();
        const Calls& calls = outlet.calls;
        ASSERT_GE(calls.size(), 5u);
        EXPECT_EQ((Calls{calls[0], calls[1], calls[2]}), (Calls{"PlayStartSound", "PlayMusic", "ShowTime 耗时: 0s"}));
        EXPECT_EQ((Calls{calls.end() - 2, calls.end()}), (Calls{"SetHeartbeat on", "SetBoardInput on"}));
        for (auto it = calls.begin() + 3; it != calls.end() - 2; ++it)
            EXPECT_EQ(*it, "PlayClearSound"); // one per settling round
        if (seed == withLines) {
            EXPECT_GE(std::count(calls.begin(), calls.end(), "PlayClearSound"), 1) << "settling gives the clearing cue";
        }
        EXPECT_EQ(Program.Progress, 0); // settling scores nothing
        EXPECT_TRUE(Program.Board->ready);
        EXPECT_EQ(Program.Board->FindAllMatches(), "");
        EXPECT_EQ(ShownCells(surface), Program.Board->cells) << "the settled board drawn whole: no frame, no badge";
    }
}

TEST_F(GameFlow, StepsShowTimeAndProgress)
{
    StartGame();
    outlet.calls.clear();
    Heartbeat();
    Heartbeat();
    EXPECT_TRUE(outlet.calls.empty()) << "no step before the third tick";
    Heartbeat();
    EXPECT_EQ(outlet.calls, (Calls{"ShowTime 耗时: 0s", "ShowProgress 您的进度是: 0%"}));
    EXPECT_EQ(TicksToNextStep(), (Calls{"ShowTime 耗时: 1s", "ShowProgress 您的进度是: 0%"}));
    EXPECT_EQ(TicksToNextStep(), (Calls{"ShowTime 耗时: 1s", "ShowProgress 您的进度是: 0%"}));
    EXPECT_EQ(Program.StepCount, 3);
}

// Each step drops one piece and then redraws, so after it the screen shows
// the board as that step left it: neither the board before its drop nor an
// older picture. Followed from an accepted swap until the board is ready.
TEST_F(GameFlow, EachStepDropsOnePieceThenRedraws)
{
    StartGame();
    const auto move = FindLineSwap(*Program.Board);
    ASSERT_TRUE(move);
    Program.Board->ClickCell(move->row1, move->col1);
    Program.Board->ClickCell(move->row2, move->col2);
    ASSERT_FALSE(Program.Board->ready);
    int steps = 0;
    while (!Program.Board->ready) {
        ASSERT_LT(steps, 500) << "the board should come to rest";
        TicksToNextStep();
        ++steps;
        ASSERT_EQ(ShownCells(surface), Program.Board->cells) << "after step " << steps;
    }
    EXPECT_GE(steps, 4) << "three or more cells to refill, then a search of the full board";
}

// With a seed (--seed N), every Start deals the same first board, and the same moves
// bring the same pieces: a game can be replayed.
TEST_F(GameFlow, EveryStartWithASeedDealsTheSameGame)
{
    const auto play = [this] {
        StartGame();
        std::vector<CellValues> seen{Program.Board->cells};
        const auto move = FindLineSwap(*Program.Board);
        EXPECT_TRUE(move);
        if (!move)
            return seen;
        Program.Board->ClickCell(move->row1, move->col1);
        Program.Board->ClickCell(move->row2, move->col2);
        for (int steps = 0; !Program.Board->ready && steps < 500; ++steps)
            TicksToNextStep();
        seen.push_back(Program.Board->cells);
        return seen;
    };
    const std::vector<CellValues> first = play();
    TicksToNextStep(); // the clock and the game go on; the next Start starts over all the same
    EXPECT_EQ(play(), first);
    Program.SeedOverride = 2025;
    EXPECT_NE(play().front(), first.front()) << "another seed, another board";
}

TEST_F(GameFlow, ProgressOfExactly100PlaysOnAndAbove100Ends)
{
    StartGame();
    Program.Progress = 100;
    EXPECT_EQ(TicksToNextStep(), (Calls{"ShowTime 耗时: 0s", "ShowProgress 您的进度是: 100%"}));
    Program.Progress = 101;
    EXPECT_EQ(TicksToNextStep(), (Calls{"ShowTime 耗时: 1s", "SetHeartbeat off", "SetBoardInput off",
                                        "Announce 游戏结束！您共用时：1秒！"}));
}

TEST_F(GameFlow, TheEndingStepReportsItsSecondsBeforeTheMessage)
{
    Outlet.onGameEnded = [this](int seconds) { outlet.calls.push_back("GameEnded " + std::to_string(seconds)); };
    StartGame();
    for (int i = 0; i < 4; ++i)
        TicksToNextStep();
    Program.Progress = 101;
    EXPECT_EQ(TicksToNextStep(), (Calls{"ShowTime 耗时: 2s", "SetHeartbeat off", "SetBoardInput off", "GameEnded 2",
                                        "Announce 游戏结束！您共用时：2秒！"}));
}

TEST_F(GameFlow, MusicIsReplayedEvery651Ticks)
{
    StartGame();
    outlet.calls.clear();
    std::vector<int> musicTicks;
    for (int tick = 1; tick <= 1302; ++tick) {
        outlet.calls.clear();
        Heartbeat();
        if (std::count(outlet.calls.begin(), outlet.calls.end(), "PlayMusic"))
            musicTicks.push_back(tick);
        if (std::count(outlet.calls.begin(), outlet.calls.end(), "SetHeartbeat off"))
            break; // nobody plays, so this game cannot end; kept for safety
    }
    EXPECT_EQ(musicTicks, (std::vector<int>{651, 1302}));
}

// Tick 651 is the first on which both dividers fire: the music divider is
// ticked first, so the music comes before the step's texts.
TEST_F(GameFlow, MusicDividerTicksBeforeStepDivider)
{
    StartGame();
    for (int tick = 1; tick < 651; ++tick)
        Heartbeat();
    outlet.calls.clear();
    Heartbeat();
    EXPECT_EQ(outlet.calls, (Calls{"PlayMusic", "ShowTime 耗时: 108s", "ShowProgress 您的进度是: 0%"}));
}

TEST_F(GameFlow, StartDuringAGameBeginsAfreshWithNewDividers)
{
    StartGame();
    for (int i = 0; i < 7; ++i)
        Heartbeat(); // two steps and one tick into the third
    Program.Progress = 40;
    const data* oldBoard = Program.Board.get();
    outlet.calls.clear();
    StartGame();
    EXPECT_NE(Program.Board.get(), oldBoard);
    EXPECT_EQ(Program.Progress, 0);
    EXPECT_EQ(Program.StepCount, 0);
    EXPECT_EQ(outlet.calls[2], "ShowTime 耗时: 0s");
    outlet.calls.clear();
    Heartbeat();
    Heartbeat();
    EXPECT_TRUE(outlet.calls.empty()) << "the new step divider counts from 0";
    Heartbeat();
    EXPECT_EQ(outlet.calls, (Calls{"ShowTime 耗时: 0s", "ShowProgress 您的进度是: 0%"}));
}

// A whole game, played by the automatic player on the heartbeat: every step
// shows the progress until the first step that finds it above 100, which ends
// the game; the progress panel keeps its last value.
TEST_F(GameFlow, WholeGamePlayedToItsEnd)
{
    StartGame();
    std::string lastProgress;
    for (int ticks = 0;; ++ticks) {
        ASSERT_LT(ticks, 100000) << "the game should end";
        if (Program.Board->ready)
            if (auto move = FindLineSwap(*Program.Board)) {
                Program.Board->ClickCell(move->row1, move->col1);
                Program.Board->ClickCell(move->row2, move->col2);
            }
        outlet.calls.clear();
        Heartbeat();
        // Sounds may come with any tick: cascades clear lines, the music divider fires.
        std::erase(outlet.calls, "PlayClearSound");
        std::erase(outlet.calls, "PlayMusic");
        if (outlet.calls.empty())
            continue; // no step on this tick
        const std::string t = std::to_string(Program.StepCount / 2);
        ASSERT_EQ(outlet.calls.front(), "ShowTime 耗时: " + t + "s");
        if (Program.Progress <= 100) {
            ASSERT_EQ(outlet.calls, (Calls{"ShowTime 耗时: " + t + "s",
                                           "ShowProgress 您的进度是: " + std::to_string(Program.Progress) + "%"}));
            lastProgress = outlet.calls.back();
            continue;
        }
        EXPECT_EQ(outlet.calls, (Calls{"ShowTime 耗时: " + t + "s", "SetHeartbeat off", "SetBoardInput off",
                                       "Announce 游戏结束！您共用时：" + t + "秒！"}));
        break;
    }
    ASSERT_FALSE(lastProgress.empty());
    EXPECT_LE(std::stoi(lastProgress.substr(lastProgress.find(": ") + 2)), 100);
}

}  // namespace
}  // namespace tavimo
