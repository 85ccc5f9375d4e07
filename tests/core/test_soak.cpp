// A long seeded soak: random clicks and ticks over many games, checking the board's invariants.
#include <gtest/gtest.h>

#include "../support/auto_player.h"
#include "board/random.h"
#include "flow/game_flow.h"
#include "test_helpers.h"

namespace tavimo {
namespace {

void ExpectInvariants(const data& board, int progressBefore, const char* after)
{
    for (int v : board.cells)
        ASSERT_TRUE(v == 0 || (v >= 1 && v <= 6) || (v >= 11 && v <= 16)) << "value " << v << " after " << after;
    if (board.ready) {
        for (int v : board.cells)
            ASSERT_NE(v, 0) << "a ready board is full, after " << after;
        ASSERT_EQ(board.FindAllMatches(), "") << "a ready board has no line, after " << after;
    }
    ASSERT_GE(Program.Progress, progressBefore) << "progress never falls, after " << after;
}

TEST(Soak, RandomClicksAndTicksKeepTheBoardSound)
{
    ResetProgram();
    Outlet.DetachAll();
    bool over = false;
    Outlet.onAnnounce = [&](const std::string&) { over = true; };

    Random dice;
    dice.Seed(12345);
    int games = 0;
    for (int action = 0; action < 60000; ++action) {
        if (!Program.Board || over) {
            Program.SeedOverride = static_cast<std::uint32_t>(dice.Below(1 << 30));
            StartGame();
            over = false;
            ++games;
            ExpectInvariants(*Program.Board, 0, "start");
        }
        const int before = Program.Progress;
        const int roll = dice.Below(10);
        if (roll < 3) {
            Program.Board->ClickCell(dice.Below(8) + 1, dice.Below(8) + 1);
            ExpectInvariants(*Program.Board, before, "click");
        } else if (roll == 3) {
            // Now and then a good move, so that games reach their end.
            if (auto move = testing::FindLineSwap(*Program.Board)) {
                Program.Board->ClickCell(move->row1, move->col1);
                Program.Board->ClickCell(move->row2, move->col2);
                ExpectInvariants(*Program.Board, before, "move");
            }
        } else {
            Heartbeat();
            ExpectInvariants(*Program.Board, before, "tick");
        }
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(games, 5) << "the soak should see several games end";
    ResetProgram();
    Outlet.DetachAll();
}

}  // namespace
}  // namespace tavimo
