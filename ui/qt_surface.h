// The Qt drawing surface: the painter's pictures written into the 400x400 board image.
#pragma once
#include <QImage>
#include <QRect>
#include <functional>
#include <memory>

#include "board/surface.h"

namespace tavimo {

// Draws keyed, nearest-pixel-stretched pictures into `target`. Every draw
// reports the rectangle it changed through `changed` (the board widget
// repaints it), so the game logic never asks for a repaint itself.
class QtSurface final : public DrawingSurface {
public:
    QtSurface(QImage& target, std::function<void(const QRect&)> changed);
    ~QtSurface() override;
    // One surface per image: it keeps the keyed pictures it has drawn.
    QtSurface(const QtSurface&) = delete;
    QtSurface& operator=(const QtSurface&) = delete;

    void StretchDraw(std::string_view picture, const Rect& target) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tavimo
