// A simple automatic player, shared by tests, benchmarks and the soak tool.
#pragma once
#include <optional>

#include "board/board.h"
#include "board/hint.h"

namespace tavimo::testing {

using Move = SwapHint;

// The automatic player's move: the game's own hint (nearest partner first, in
// row order), or nothing on a board without a swap that lines up three.
inline std::optional<Move> FindLineSwap(const data& board) { return FindHint(board); }

}  // namespace tavimo::testing
