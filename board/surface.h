// The drawing seam between the painter and whatever holds the board's pixels.
#pragma once
#include <string_view>

namespace tavimo {

// A rectangle in board-picture pixels; right and bottom are exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Something the painter can draw into. The painter decides which picture goes
// where; the surface decides how its pixels are written.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // Stretches the picture called `picture` (name compared ignoring case:
    // "bmp1".."bmp6", "yellow", "green", "frame", "face") into `target`,
    // leaving the picture's transparent pixels undrawn.
    virtual void StretchDraw(std::string_view picture, const Rect& target) = 0;
};

// Draws nothing: lets the game run with no screen at all.
class NullSurface final : public DrawingSurface {
public:
    void StretchDraw(std::string_view, const Rect&) override {}
};

}  // namespace tavimo
