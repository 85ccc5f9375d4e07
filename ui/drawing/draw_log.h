// The draws that made what the board image shows, kept so that it can be drawn again at another ratio.
#pragma once
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "board/cells.h"
#include "board/surface.h"

namespace tavimo {

// What the target shows, as the draws that made it, so that it can be drawn again at another
// device pixel ratio. A draw that a later opaque one covers is forgotten, so a running game
// keeps a few draws per cell. Draws are filed by the 50-pixel square their visible part starts
// in, so that forgetting looks at a few draws only.
class DrawLog {
public:
    struct Draw {
        int picture = 0;
        bool opaque = false;      // no keyed pixel: it hides what it covers
        Rect rect;
        QRect visible;            // the part inside the picture
        std::uint64_t order = 0;
    };

    // A bound on the draws kept; past it the log starts afresh and a later change of ratio
    // enlarges what is there now (pixels that only a pathological caller ever leaves standing).
    static constexpr std::size_t kMaxDraws = 4096;

    void Add(int picture, bool opaque, const Rect& rect, const QRect& visible, QSize bounds)
    {
        if (bounds != bounds_)
            Reset(bounds);
        if (has_last_ && last_.picture == picture && last_.rect == rect)
            return;  // the same draw again changes no pixel
        if (opaque)
            ForgetCoveredBy(visible);
        if (count_ >= kMaxDraws)
            Reset(bounds);
        last_ = Draw{picture, opaque, rect, visible, next_++};
        has_last_ = true;
        squares_[Square(visible.topLeft())].push_back(last_);
        ++count_;
    }

    // The draws in the order they were made.
    std::vector<Draw> InOrder() const
    {
        std::vector<Draw> all;
        all.reserve(count_);
        for (const auto& square : squares_)
            all.insert(all.end(), square.begin(), square.end());
        std::sort(all.begin(), all.end(), [](const Draw& a, const Draw& b) { return a.order < b.order; });
        return all;
    }

    // Whether one opaque draw left in the log covers the whole picture, so that nothing
    // from before the log shows.
    bool CoversAll() const
    {
        if (squares_.empty())
            return false;
        for (const Draw& d : squares_[0])
            if (d.opaque && d.visible == QRect(QPoint(0, 0), bounds_))
                return true;
        return false;
    }

private:
    static constexpr int kSquare = kCellSize; // a board cell

    void Reset(QSize bounds)
    {
        bounds_ = bounds;
        columns_ = std::max(1, (bounds.width() + kSquare - 1) / kSquare);
        const int rows = std::max(1, (bounds.height() + kSquare - 1) / kSquare);
        squares_.assign(static_cast<std::size_t>(columns_) * rows, {});
        count_ = 0;
        has_last_ = false;
    }

    std::size_t Square(QPoint p) const { return static_cast<std::size_t>(p.y() / kSquare * columns_ + p.x() / kSquare); }

    void ForgetCoveredBy(const QRect& cover)
    {
        // A draw inside `cover` starts inside it, so only the squares it overlaps can hold one.
        for (int y = cover.top() / kSquare; y <= cover.bottom() / kSquare; ++y)
            for (int x = cover.left() / kSquare; x <= cover.right() / kSquare; ++x) {
                auto& square = squares_[static_cast<std::size_t>(y * columns_ + x)];
                count_ -= std::erase_if(square, [&](const Draw& d) { return cover.contains(d.visible); });
            }
    }

    QSize bounds_;
    int columns_ = 1;
    std::vector<std::vector<Draw>> squares_;
    std::size_t count_ = 0;
    Draw last_;
    bool has_last_ = false;
    std::uint64_t next_ = 0;
};

}  // namespace tavimo
