// The hint: a search over every swap the move rules allow.
#include "board/hint.h"

#include <utility>

namespace tavimo {

std::optional<SwapHint> FindHint(const data& board)
{
    data trial = board; // exchanged and put back for each candidate
    for (int distance = 1; distance < kBoardSize; ++distance)
        for (int row = 1; row <= kBoardSize; ++row)
            for (int col = 1; col <= kBoardSize; ++col)
                for (const auto& [dr, dc] : {std::pair{0, distance}, std::pair{distance, 0}}) {
                    const int row2 = row + dr, col2 = col + dc;
                    if (!IsOnBoard(row2, col2))
                        continue;
                    std::swap(trial.At(row, col), trial.At(row2, col2));
                    const bool line = trial.LineThrough(row, col, row2, col2);
                    std::swap(trial.At(row, col), trial.At(row2, col2));
                    if (line)
                        return SwapHint{row, col, row2, col2};
                }
    return std::nullopt;
}

}  // namespace tavimo
