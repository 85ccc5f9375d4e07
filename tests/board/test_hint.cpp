// The hint: always a swap the move rules let stand, none on a stuck board.
#include <gtest/gtest.h>

#include <vector>

#include "board/hint.h"
#include "flow/game_flow.h"
#include "test_helpers.h"

namespace tavimo {
namespace {

using testing::SetRows;
using testing::kStuck;

// The stuck board with a pair of 4s at the top of column 7: the only swap
// that lines up three brings the 4 from (8,7), five rows away, to (3,7).
const BoardRows kOneFarSwap = {
    "12312342", "45645645", "23123123", "56456456",
    "31231231", "64564564", "12312312", "45645645",
};

// Five kinds in a pattern that lines up nothing, with a pair of 4s down column 1 under (1,1): the
// only swap that lines up three brings the 4 from (1,8), seven cells away, to (1,1).
const BoardRows kOneSwapAcrossTheBoard = {
    "12356124", "43561235", "45612356", "56123561",
    "61235612", "12356123", "23561235", "35612356",
};

class Hint : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProgram();
        Program.Painter = std::make_unique<list>(nowhere); // ClickCell draws its frames
    }
    void TearDown() override { ResetProgram(); }

    // Plays the swap with two clicks on a copy of `board`: does the move stand?
    static bool SwapStands(const data& board, const SwapHint& swap)
    {
        data trial;
        trial.cells = board.cells;
        trial.ready = true;
        trial.ClickCell(swap.row1, swap.col1);
        trial.ClickCell(swap.row2, swap.col2);
        return !trial.ready;
    }
    // Every swap two clicks can make (each pair once) that stands.
    static std::vector<SwapHint> AllStandingSwaps(const data& board)
    {
        std::vector<SwapHint> found;
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 8; ++c)
                for (int r2 = 1; r2 <= 8; ++r2)
                    for (int c2 = 1; c2 <= 8; ++c2)
                        if (((r2 == r && c2 > c) || (c2 == c && r2 > r)) && SwapStands(board, {r, c, r2, c2}))
                            found.push_back({r, c, r2, c2});
        return found;
    }

    NullSurface nowhere;
};

TEST_F(Hint, OnSettledBoardsIsAStandingSwapAndMissesNone)
{
    int stuck = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        data board;
        board.NewBoard(seed);
        SettleNewBoard(board);
        const auto before = board.cells;
        const std::optional<SwapHint> hint = FindHint(board);
        EXPECT_EQ(board.cells, before) << "seed " << seed;
        if (!hint) {
            ++stuck;
            EXPECT_TRUE(AllStandingSwaps(board).empty()) << "a swap was missed, seed " << seed;
            continue;
        }
        const SwapHint& h = *hint;
        for (int v : {h.row1, h.col1, h.row2, h.col2})
            ASSERT_TRUE(v >= 1 && v <= 8) << "seed " << seed;
        EXPECT_TRUE((h.row1 == h.row2) != (h.col1 == h.col2)) << "one row or one column, two cells; seed " << seed;
        EXPECT_TRUE(SwapStands(board, h)) << "seed " << seed;
        // Either cell may be clicked first: the rules look at both.
        EXPECT_TRUE(SwapStands(board, {h.row2, h.col2, h.row1, h.col1})) << "seed " << seed;
    }
    EXPECT_LT(stuck, 300) << "random boards nearly always have a move";
}

TEST_F(Hint, ConstructedStuckBoardHasNone)
{
    data board;
    SetRows(board, kStuck);
    ASSERT_TRUE(board.FindAllMatches().empty());
    ASSERT_TRUE(AllStandingSwaps(board).empty()) << "the fixture really is stuck";
    EXPECT_EQ(FindHint(board), std::nullopt);
}

TEST_F(Hint, FindsTheOnlySwapFiveRowsApart)
{
    data board;
    SetRows(board, kOneFarSwap);
    ASSERT_EQ(AllStandingSwaps(board), (std::vector<SwapHint>{{3, 7, 8, 7}}));
    EXPECT_EQ(FindHint(board), (SwapHint{3, 7, 8, 7}));
}

TEST_F(Hint, FindsTheOnlySwapFromEdgeToEdge)
{
    data board;
    SetRows(board, kOneSwapAcrossTheBoard);
    ASSERT_TRUE(board.FindAllMatches().empty());
    ASSERT_EQ(AllStandingSwaps(board), (std::vector<SwapHint>{{1, 1, 1, 8}}));
    EXPECT_EQ(FindHint(board), (SwapHint{1, 1, 1, 8}));
}

TEST_F(Hint, BadgesCountByKindOnly)
{
    data board;
    BoardRows rows = kOneFarSwap;
    rows[0] = "123123d2"; // the pair's upper 4 wears the badge
    rows[7] = "456456d5"; // and so does the 4 that completes it
    SetRows(board, rows);
    EXPECT_EQ(FindHint(board), (SwapHint{3, 7, 8, 7}));
}

}  // namespace
}  // namespace tavimo
