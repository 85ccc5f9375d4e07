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
//
// Rectangles are in board-picture pixels. When the target's device pixel
// ratio is above 1 (an image of 400r x 400r device pixels showing 400 x 400),
// every picture is drawn anew for its rectangle's size in device pixels from
// its vector or generator source, once per size, instead of being enlarged.
class QtSurface final : public DrawingSurface {
public:
    QtSurface(QImage& target, std::function<void(const QRect&)> changed);
    ~QtSurface() override;
    // One surface per image: it keeps the keyed pictures it has drawn.
    QtSurface(const QtSurface&) = delete;
    QtSurface& operator=(const QtSurface&) = delete;

    void StretchDraw(std::string_view picture, const Rect& target) override;

    // Notes that the target already shows `picture` stretched into `target`,
    // as if drawn here (the stored board the window starts with), so that it
    // is drawn anew when the ratio changes. Draws and reports nothing.
    void Shows(std::string_view picture, const Rect& target);

    // Makes the target an image of the same size in board-picture pixels at
    // device pixel ratio `ratio`, showing what it showed: everything drawn
    // here is drawn again at the new resolution, anything else is enlarged.
    // Reports nothing: the caller repaints. Ratios of 0 or below are ignored.
    void SetDevicePixelRatio(qreal ratio);
    // What the last SetDevicePixelRatio made it (1 before any); the tests of scaled screens read it.
    qreal DevicePixelRatio() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tavimo
