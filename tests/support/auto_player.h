// A simple automatic player and a recording drawing surface, shared by tests and benchmarks.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/board.h"
#include "board/hint.h"
#include "board/surface.h"

namespace tavimo::testing {

using Move = SwapHint;

// The automatic player's move: the game's own hint (nearest partner first, in
// row order), or nothing on a board without a swap that lines up three.
inline std::optional<Move> FindLineSwap(const data& board) { return FindHint(board); }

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
