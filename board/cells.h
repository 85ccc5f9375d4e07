// Cells and board geometry: the board's size, a cell's index and value, boards written as text, pixels and cells.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "board/surface.h"

namespace tavimo {

// The board is 8 x 8 cells; rows and columns are numbered 1..8, top-left first.
inline constexpr int kBoardSize = 8;
inline constexpr int kCellCount = kBoardSize * kBoardSize;
// Animal kinds 1..6, shown as "bmp1".."bmp6".
inline constexpr int kKindCount = 6;

struct Cell {
    int row = 0;
    int col = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

constexpr bool IsOnBoard(int row, int col)
{
    return row >= 1 && row <= kBoardSize && col >= 1 && col <= kBoardSize;
}

// Cells are stored row by row: cell (row, col) is element (row - 1) * 8 + (col - 1).
// Precondition: IsOnBoard(row, col).
constexpr int CellIndex(int row, int col) { return (row - 1) * kBoardSize + (col - 1); }

// A cell's value is kind + 10 * marker: kind 1..6 is the animal, 0 an empty
// cell; marker 1 shows the bonus badge and changes nothing else. So the only
// values are 0, 1..6 and 11..16.
constexpr int KindOf(int value) { return value % 10; }
constexpr int MarkerOf(int value) { return value / 10; }
constexpr int CellValue(int kind, int marker) { return kind + 10 * marker; }
constexpr bool IsValidCellValue(int value)
{
    const int kind = KindOf(value);
    const int marker = MarkerOf(value);
    return value == 0 || (kind >= 1 && kind <= kKindCount && (marker == 0 || marker == 1));
}

using CellValues = std::array<std::int32_t, kCellCount>;

// A board written as eight rows of eight characters, top row first: '1'..'6'
// a plain piece, 'a'..'f' the same kinds wearing the badge, '.' an empty cell.
using BoardRows = std::array<std::string_view, kBoardSize>;

// The value written as `ch`, or nothing for a character that is none of the above.
constexpr std::optional<std::int32_t> CellValueFromChar(char ch)
{
    if (ch == '.')
        return 0;
    if (ch >= '1' && ch < '1' + kKindCount)
        return CellValue(ch - '0', 0);
    if (ch >= 'a' && ch < 'a' + kKindCount)
        return CellValue(ch - 'a' + 1, 1);
    return std::nullopt;
}

// The cells of a board written as rows, or nothing if a row is not eight such characters.
constexpr std::optional<CellValues> ParseRows(const BoardRows& rows)
{
    CellValues cells{};
    for (int row = 1; row <= kBoardSize; ++row) {
        const std::string_view text = rows[row - 1];
        if (text.size() != kBoardSize)
            return std::nullopt;
        for (int col = 1; col <= kBoardSize; ++col) {
            const auto value = CellValueFromChar(text[col - 1]);
            if (!value)
                return std::nullopt;
            cells[CellIndex(row, col)] = *value;
        }
    }
    return cells;
}

// The board picture: 8 x 8 squares of 50 x 50 pixels, 400 x 400 in all.
inline constexpr int kCellSize = 50;
inline constexpr int kBoardPixels = kBoardSize * kCellSize;

// The whole square of cell (row, col) in board-picture pixels. Precondition: IsOnBoard(row, col).
constexpr Rect CellSquare(int row, int col)
{
    const int x = (col - 1) * kCellSize;
    const int y = (row - 1) * kCellSize;
    return {x, y, x + kCellSize, y + kCellSize};
}

// The cell whose square holds board-picture pixel (x, y), or nothing outside the board.
constexpr std::optional<Cell> CellAtPixel(int x, int y)
{
    if (x < 0 || y < 0 || x >= kBoardPixels || y >= kBoardPixels)
        return std::nullopt;
    return Cell{y / kCellSize + 1, x / kCellSize + 1};
}

}  // namespace tavimo
