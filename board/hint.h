// The hint: one swap on the board that the move rules would let stand.
#pragma once
#include <optional>

#include "board/board.h"

namespace tavimo {

// Two cells in one row or one column, (row1, col1) the one to select first.
struct SwapHint {
    int row1 = 0, col1 = 0;
    int row2 = 0, col2 = 0;
    friend bool operator==(const SwapHint&, const SwapHint&) = default;
};

// A swap, at any distance in a row or a column, after which a line of three
// or more passes through one of the two cells (the test ClickCell makes), or
// nothing when the board has no such swap: the player is stuck. Nearest
// partners first, then row order, each cell's partner to the right before the
// one below. Reads the board only. Precondition: the board is full (at rest).
std::optional<SwapHint> FindHint(const data& board);

}  // namespace tavimo
