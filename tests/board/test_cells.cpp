// Cells and board geometry: valid values, kind and marker, boards written as rows, pixels to cells and back.
#include <gtest/gtest.h>

#include "board/cells.h"

namespace tavimo {
namespace {

TEST(Cells, OnlyEmptyKindsAndBadgedKindsAreValidValues)
{
    for (int v : {0, 1, 6, 11, 16})
        EXPECT_TRUE(IsValidCellValue(v)) << v;
    for (int v : {-1, -11, 7, 9, 10, 17, 20, 21, 26})
        EXPECT_FALSE(IsValidCellValue(v)) << v;
}

TEST(Cells, ValueSplitsIntoKindAndMarker)
{
    struct Case { int value, kind, marker; };
    for (const Case& c : {Case{0, 0, 0}, Case{13, 3, 1}, Case{6, 6, 0}, Case{16, 6, 1}}) {
        EXPECT_EQ(KindOf(c.value), c.kind) << c.value;
        EXPECT_EQ(MarkerOf(c.value), c.marker) << c.value;
    }
}

TEST(Cells, RowsParseIntoCellsRowByRow)
{
    const auto cells = ParseRows({"1.....a.", "........", "........", "........",
                                  "........", "........", "........", "......f6"});
    ASSERT_TRUE(cells);
    EXPECT_EQ((*cells)[CellIndex(1, 1)], 1);
    EXPECT_EQ((*cells)[CellIndex(1, 2)], 0);
    EXPECT_EQ((*cells)[CellIndex(1, 7)], 11);
    EXPECT_EQ((*cells)[CellIndex(8, 7)], 16);
    EXPECT_EQ((*cells)[CellIndex(8, 8)], 6);
    EXPECT_EQ(CellIndex(1, 1), 0);
    EXPECT_EQ(CellIndex(2, 1), kBoardSize);
    EXPECT_EQ(CellIndex(8, 8), kCellCount - 1);
}

TEST(Cells, MistypedRowsAreRefused)
{
    const char* const bad[] = {"1234567", "123456781", "1234567 ", "0.......", "7.......", "g.......", "A......."};
    for (const char* row : bad)
        EXPECT_FALSE(ParseRows({row, "........", "........", "........", "........", "........", "........",
                                "........"}))
            << '"' << row << '"';
}

TEST(Cells, PixelsMapToTheCellWhoseSquareHoldsThem)
{
    struct Case { int x, y; std::optional<Cell> cell; };
    const Case cases[] = {
        {0, 0, Cell{1, 1}},     {49, 49, Cell{1, 1}},  {50, 49, Cell{1, 2}},  {49, 50, Cell{2, 1}},
        {399, 0, Cell{1, 8}},   {0, 399, Cell{8, 1}},  {399, 399, Cell{8, 8}}, {-1, 0, std::nullopt},
        {0, -1, std::nullopt},  {400, 0, std::nullopt}, {0, 400, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellAtPixel(c.x, c.y), c.cell) << c.x << "," << c.y;

    // Every square's corners map back to its own cell.
    for (int row = 1; row <= kBoardSize; ++row)
        for (int col = 1; col <= kBoardSize; ++col) {
            const Rect s = CellSquare(row, col);
            for (auto [x, y] : {std::pair{s.left, s.top}, std::pair{s.right - 1, s.bottom - 1}})
                EXPECT_EQ(CellAtPixel(x, y), (Cell{row, col})) << row << "," << col;
        }
}

}  // namespace
}  // namespace tavimo
