// The board `data`: line search, clearing, refilling, scoring and the player's move.
#include "board/board.h"

#include "board/painter.h"
#include "board/surroundings.h"

namespace tavimo {

constinit BoardSurroundings Surroundings;

namespace {

void Append(CellList& list, int row, int col)
{
    list.push_back(static_cast<char>('0' + row));
    list.push_back(static_cast<char>('0' + col));
}

// Appends the cells of kind `kind` met walking from (row, col) in steps of
// (dr, dc), stopping at the first different kind or the board's edge.
void Walk(const data& board, int row, int col, int dr, int dc, int kind, CellList& out)
{
    for (int r = row + dr, c = col + dc; IsOnBoard(r, c); r += dr, c += dc) {
        if (board.KindAt(r, c) != kind)
            break;
        Append(out, r, c);
    }
}

}  // namespace

int ProgressFor(int cellCount)
{
    return cellCount == 3 ? 1 : 2 * cellCount - 6;
}

void data::FillRandom()
{
    for (auto& cell : cells)
        cell = NewKind();
    selRow = 0;
    selCol = 0;
    ready = true;
}

void data::NewBoard()
{
    const std::optional<std::uint32_t>* seed = Surroundings.seed;
    NewBoard(seed && *seed ? **seed : ClockSeed());
}

void data::NewBoard(std::uint32_t seed)
{
    rng_.Seed(seed);
    FillRandom();
}

CellList data::MatchAt(int row, int col) const
{
    const int kind = KindAt(row, col);
    CellList across, down;
    Walk(*this, row, col, 0, -1, kind, across);
    Walk(*this, row, col, 0, +1, kind, across);
    Walk(*this, row, col, -1, 0, kind, down);
    Walk(*this, row, col, +1, 0, kind, down);

    const bool lineAcross = across.size() >= 4;
    const bool lineDown = down.size() >= 4;
    CellList result;
    if (!lineAcross && !lineDown)
        return result;
    Append(result, row, col);
    if (lineAcross)
        result += across;
    if (lineDown)
        result += down;
    return result;
}

CellList data::FindAllMatches() const
{
    std::array<bool, kCellCount> marked{};
    for (int row = 1; row <= kBoardSize; ++row)
        for (int col = 1; col <= kBoardSize; ++col) {
            const CellList line = MatchAt(row, col);
            for (std::size_t i = 0; i + 1 < line.size(); i += 2)
                marked[CellIndex(line[i] - '0', line[i + 1] - '0')] = true;
        }
    CellList result;
    for (int row = 1; row <= kBoardSize; ++row)
        for (int col = 1; col <= kBoardSize; ++col)
            if (marked[CellIndex(row, col)])
                Append(result, row, col);
    return result;
}

void data::RemoveCells(const CellList& list)
{
    if (Surroundings.clearCue)
        Surroundings.clearCue();
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        std::int32_t& cell = At(list[i] - '0', list[i + 1] - '0');
        if (KindOf(cell) != 0) // a cell in two lines is listed twice
            ++cleared[KindOf(cell)];
        cell = 0;
    }
}

void data::ShiftDownInto(int row, int col, std::int32_t newTop)
{
    for (int r = row; r >= 2; --r)
        At(r, col) = At(r - 1, col);
    At(1, col) = newTop;
}

void data::RefillAll()
{
    for (int row = 1; row <= kBoardSize; ++row)
        for (int col = 1; col <= kBoardSize; ++col)
            if (At(row, col) == 0)
                ShiftDownInto(row, col, NewKind());
}

void data::DropOne()
{
    for (int row = 1; row <= kBoardSize; ++row)
        for (int col = 1; col <= kBoardSize; ++col)
            if (At(row, col) == 0) {
                const int kind = NewKind();
                const int x = rng_.Below(10) + 1;
                ShiftDownInto(row, col, CellValue(kind, x < 2 ? x : 0));
                return;
            }
    Resolve();
}

void data::Resolve()
{
    if (ready)
        return;
    const CellList lines = FindAllMatches();
    if (lines.empty()) {
        ready = true;
        return;
    }
    RemoveCells(lines);
    if (Surroundings.progress)
        *Surroundings.progress += ProgressFor(static_cast<int>(lines.size() / 2));
}

Press data::ClickCell(int row, int col)
{
    if (!ready)
        return Press::Ignored;
    list* painter = Surroundings.Painter();
    if (painter)
        painter->DrawFrame(row, col);
    if (!IsSwapPress(row, col)) {
        selRow = row;
        selCol = col;
        return Press::Selected;
    }
    const bool itself = row == selRow && col == selCol;
    std::swap(At(selRow, selCol), At(row, col));
    Redraw();
    if (LineThrough(row, col, selRow, selCol)) {
        selRow = 0;
        ready = false;
        Resolve();
        return Press::Swapped;
    }
    std::swap(At(selRow, selCol), At(row, col));
    selRow = row;
    selCol = col;
    return itself ? Press::Selected : Press::Refused;
}

void data::Redraw() const
{
    list* painter = Surroundings.Painter();
    if (!painter)
        return;
    for (int row = 1; row <= kBoardSize; ++row)
        for (int col = 1; col <= kBoardSize; ++col)
            painter->ShowCell(row, col, At(row, col));
}

}  // namespace tavimo
