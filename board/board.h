// The board `data`: pieces, selection and the rules of lines, clearing, refilling and moves.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "board/cells.h"
#include "board/random.h"

namespace tavimo {

// A cell holds a cell value (board/cells.h): kind + 10 * marker.
//
// A cell list is text of two-digit entries, row digit then column digit, one
// per cell: cells (3,5) and (4,6) are "3546". Its length is twice its count.
using CellList = std::string;

// What a press on a cell did, as the board decided it; the road in (flow/play.h) passes it on.
enum class Press {
    Ignored,  // nothing happened: a busy board (or, above the board, no game or a paused one)
    Selected, // the cell is selected now (also a press on the selected cell itself)
    Swapped,  // the swap stands: the board is clearing
    Refused,  // a swap lining up nothing: the pieces stay, the pressed cell is selected
};

class data {
public:
    // The grid row by row, as CellIndex numbers the cells.
    CellValues cells{};
    int selRow = 0;     // row of the selected cell, 1..8; 0: none selected
    int selCol = 0;     // its column; kept when the selection is dropped
    bool ready = false; // true while the board waits for the player's move
    // Pieces cleared since the board was made, by kind (index 1..6): what a move cleared is
    // told from it. Counts only; no rule reads it.
    std::array<int, kKindCount + 1> cleared{};

    // Rows and columns are 1..8 everywhere; nothing checks them.
    std::int32_t& At(int row, int col) { return cells[CellIndex(row, col)]; }
    std::int32_t At(int row, int col) const { return cells[CellIndex(row, col)]; }
    int KindAt(int row, int col) const { return KindOf(At(row, col)); }
    int MarkerAt(int row, int col) const { return MarkerOf(At(row, col)); }

    // Seeds the generator (from the clock, or the seed a test or replay set:
    // board/surroundings.h), fills every cell with a plain random kind, drops the
    // selection and marks the board ready. The result may hold lines.
    void NewBoard();
    // Seeds the generator with `seed` and fills the board as NewBoard does.
    void NewBoard(std::uint32_t seed);

    // The lines through one cell: empty when none; otherwise the cell itself,
    // then the horizontal line's other cells (left nearest first, then right),
    // then the vertical line's (up, then down).
    CellList MatchAt(int row, int col) const;
    // Whether a line of three or more runs through either cell: the test a swap must pass.
    bool LineThrough(int row1, int col1, int row2, int col2) const
    {
        return !MatchAt(row1, col1).empty() || !MatchAt(row2, col2).empty();
    }
    // Every cell of every line on the board, once each, in row order.
    CellList FindAllMatches() const;

    // Gives the clearing cue once, then empties every listed cell.
    void RemoveCells(const CellList& cells);
    // Fills every empty cell at once (top rows first), without badges.
    void RefillAll();
    // Fills the first empty cell in row order from above, one new piece in
    // ten wearing the badge; on a full board, resolves it instead.
    void DropOne();
    // On a busy board: clears and scores every line, or, finding none, marks
    // the board ready. A ready board is left alone.
    void Resolve();

    // Whether a press on (row, col) asks to swap it with the selected cell: the rule of a move,
    // written here once. A cell in the selected cell's row or column does, the selected cell
    // itself included (a swap with itself lines nothing up, so it is refused and the cell stays
    // selected); with nothing selected, or off the selection's lines, a press selects.
    bool IsSwapPress(int row, int col) const { return selRow != 0 && (row == selRow || col == selCol); }

    // The player's click on cell (row, col): select, swap, or nothing while busy; says which.
    Press ClickCell(int row, int col);
    // Draws every cell and its badge through the game's painter; cells
    // that already show their value are left as they are.
    void Redraw() const;

private:
    void FillRandom();
    void ShiftDownInto(int row, int col, std::int32_t newTop);
    int NewKind() { return rng_.Below(kKindCount) + 1; }

    Random rng_;
};

// Progress added by clearing `cellCount` cells in one search: 3 -> 1,
// otherwise 2k - 6 (4 -> 2, 5 -> 4, 6 -> 6).
int ProgressFor(int cellCount);

}  // namespace tavimo
