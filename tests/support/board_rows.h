// Boards written as rows for tests: a row setter, a shared board without lines that cases change
// row by row, and the few boards that several suites play on.
#pragma once
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "board/board.h"
#include "board/cells.h"

namespace tavimo::testing {

// Sets every cell from a board written as rows (board/cells.h); a mistyped
// fixture throws, which fails the test that uses it.
inline void SetRows(data& board, const BoardRows& rows)
{
    const std::optional<CellValues> cells = ParseRows(rows);
    if (!cells)
        throw std::invalid_argument("a board is eight rows of eight of 1-6, a-f and .");
    board.cells = *cells;
}

// A full board with no line anywhere.
inline constexpr BoardRows kNoLines = {
    "12341234",
    "34123412",
    "12341234",
    "34123412",
    "56565656",
    "65656565",
    "56565656",
    "65656565",
};

// Row `row` (1..8) of a board, written as text.
struct RowText {
    int row;
    std::string_view text;
};

// kNoLines with the listed rows replaced, so a case shows only what it changes.
constexpr BoardRows NoLinesWith(std::initializer_list<RowText> changes)
{
    BoardRows rows = kNoLines;
    for (const RowText& change : changes) {
        if (change.row < 1 || change.row > kBoardSize)
            throw std::invalid_argument("rows are 1 to 8");
        rows[static_cast<std::size_t>(change.row - 1)] = change.text;
    }
    return rows;
}

// No line anywhere; (5,1) holds a 3 (狗) that completes column 4 when swapped to (5,4).
inline constexpr BoardRows kSwapBoard = NoLinesWith({{5, "36565656"}, {6, "65636565"}, {7, "56535656"}});

// A full board with no swap that lines up three: no two equal kinds within two cells of each
// other in any row or column.
inline constexpr BoardRows kStuck = {"12312312", "45645645", "23123123", "56456456",
                                     "31231231", "64564564", "12312312", "45645645"};

}  // namespace tavimo::testing
