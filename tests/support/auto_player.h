// A simple automatic player and a recording drawing surface, shared by tests and benchmarks.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/board.h"
#include "board/surface.h"

namespace tavimo::testing {

struct Move {
    int row1, col1, row2, col2;
};

// The first swap (in row order, nearest partner first) of two cells in one row
// or column that lines up three, or nothing on a board without one.
inline std::optional<Move> FindLineSwap(data board)
{
    for (int distance = 1; distance < 8; ++distance)
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 8; ++c)
                for (auto [dr, dc] : {std::pair{0, distance}, std::pair{distance, 0}}) {
                    const int r2 = r + dr, c2 = c + dc;
                    if (r2 > 8 || c2 > 8)
                        continue;
                    std::swap(board.At(r, c), board.At(r2, c2));
                    const bool line = !board.MatchAt(r, c).empty() || !board.MatchAt(r2, c2).empty();
                    std::swap(board.At(r, c), board.At(r2, c2));
                    if (line)
                        return Move{r, c, r2, c2};
                }
    return std::nullopt;
}

// Remembers every picture drawn and where.
class RecordingSurface final : public DrawingSurface {
public:
    struct Draw {
        std::string picture;
        Rect target;
        friend bool operator==(const Draw&, const Draw&) = default;
    };
    std::vector<Draw> draws;

    void StretchDraw(std::string_view picture, const Rect& target) override
    {
        draws.push_back({std::string(picture), target});
    }
};

}  // namespace tavimo::testing
