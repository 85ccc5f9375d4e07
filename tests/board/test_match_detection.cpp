// Finding lines: MatchAt through one cell and FindAllMatches over the board.
#include <gtest/gtest.h>

#include "test_helpers.h"

namespace tavimo {
namespace {

using testing::kNoLines;
using testing::NoLinesWith;
using testing::SetRows;

struct MatchCase {
    const char* name;
    BoardRows rows;
    int row, col;
    const char* matchAt;
    const char* all;
};

class MatchDetection : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchDetection, ListsTheCellsOfLines)
{
    const MatchCase& c = GetParam();
    data board;
    SetRows(board, c.rows);
    EXPECT_EQ(board.MatchAt(c.row, c.col), c.matchAt);
    EXPECT_EQ(board.FindAllMatches(), c.all);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MatchDetection,
    ::testing::Values(
        MatchCase{"RunOfThreeFromItsMiddle",
                  NoLinesWith({{5, "56222656"}}),
                  5, 4, "545355", "535455"},
        MatchCase{"RunOfThreeFromItsEnd",
                  NoLinesWith({{5, "56222656"}}),
                  5, 3, "535455", "535455"},
        MatchCase{"RunOfTwoIsNoLine",
                  NoLinesWith({{5, "56226656"}}),
                  5, 3, "", ""},
        MatchCase{"RunOfEightFromItsEndCell",
                  NoLinesWith({{6, "11111111"}}),
                  6, 1, "6162636465666768", "6162636465666768"},
        MatchCase{"LShapeGivesCellThenAcrossThenDown",
                  NoLinesWith({{1, "12311234"}, {2, "34443412"}, {3, "14341234"}, {4, "44123412"}}),
                  2, 2, "2223243242", "2223243242"},
        MatchCase{"VerticalThreeWithOneBesideItsMiddle",
                  NoLinesWith({{5, "56565356"}, {6, "65653365"}, {7, "56565356"}}),
                  6, 6, "665676", "566676"},
        MatchCase{"StrayNeighbourItselfIsInNoLine",
                  NoLinesWith({{5, "56565356"}, {6, "65653365"}, {7, "56565356"}}),
                  6, 5, "", "566676"},
        MatchCase{"BadgeMatchesItsPlainKind",
                  NoLinesWith({{5, "56b22656"}}),
                  5, 4, "545355", "535455"},
        MatchCase{"NoLineAnywhere", kNoLines, 4, 4, "", ""}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tavimo
