// Finding lines: MatchAt through one cell and FindAllMatches over the board.
#include <gtest/gtest.h>

#include "test_helpers.h"

namespace tavimo {
namespace {

using testing::SetRows;

// A board with no line anywhere.
const BoardRows kNoLines = {
    "12341234",
    "34123412",
    "12341234",
    "34123412",
    "56565656",
    "65656565",
    "56565656",
    "65656565",
};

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
                  {"12341234", "34123412", "12341234", "34123412", "56222656", "65656565", "56565656", "65656565"},
                  5, 4, "545355", "535455"},
        MatchCase{"RunOfThreeFromItsEnd",
                  {"12341234", "34123412", "12341234", "34123412", "56222656", "65656565", "56565656", "65656565"},
                  5, 3, "535455", "535455"},
        MatchCase{"RunOfTwoIsNoLine",
                  {"12341234", "34123412", "12341234", "34123412", "56226656", "65656565", "56565656", "65656565"},
                  5, 3, "", ""},
        MatchCase{"RunOfEightFromItsEndCell",
                  {"12341234", "34123412", "12341234", "34123412", "56565656", "11111111", "56565656", "65656565"},
                  6, 1, "6162636465666768", "6162636465666768"},
        MatchCase{"LShapeGivesCellThenAcrossThenDown",
                  {"12311234", "34443412", "14341234", "44123412", "56565656", "65656565", "56565656", "65656565"},
                  2, 2, "2223243242", "2223243242"},
        MatchCase{"VerticalThreeWithOneBesideItsMiddle",
                  {"12341234", "34123412", "12341234", "34123412", "56565356", "65653365", "56565356", "65656565"},
                  6, 6, "665676", "566676"},
        MatchCase{"StrayNeighbourItselfIsInNoLine",
                  {"12341234", "34123412", "12341234", "34123412", "56565356", "65653365", "56565356", "65656565"},
                  6, 5, "", "566676"},
        MatchCase{"BadgeMatchesItsPlainKind",
                  {"12341234", "34123412", "12341234", "34123412", "56b22656", "65656565", "56565656", "65656565"},
                  5, 4, "545355", "535455"},
        MatchCase{"NoLineAnywhere", kNoLines, 4, 4, "", ""}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tavimo
