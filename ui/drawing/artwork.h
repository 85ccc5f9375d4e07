// The game's built-in pictures: board pictures, toolbar images and the application icon.
#pragma once
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <string_view>

namespace tavimo {

// A board picture as stored, 24-bit, at its own size (assets/picture_table.h:
// "ground", "bmp1".."bmp6", "yellow", "green", "frame", "face"). The name is
// compared ignoring case. Returns a null image for any other name. Code that
// draws with it asks for the screen's 32-bit format here, rather than
// converting a 24-bit copy: each copy of the board picture costs time at start.
QImage StoredPicture(std::string_view name, QImage::Format format = QImage::Format_RGB888);

// Toolbar image 0..5 of the image list, 16x16 with its mask applied as alpha.
QPixmap ToolbarImage(int index);

// Toolbar image 0..5 as the buttons show it: the 16x16 image on a screen at
// device pixel ratio 1, and on a screen that scales a picture drawn at twice
// or three times the size from a source with that detail. Null for another index.
QIcon ToolbarIcon(int index);

// The application icon (32x32, transparent outside the eyes), for the window,
// the task bar and the About dialog.
QPixmap MainIconPixmap();
// The window's icon: the 32x32 picture and the same eyes drawn at 16, 24,
// 48, 64, 128 and 256 pixels.
QIcon MainIcon();

// The application icon for a screen at device pixel ratio `ratio`: at 1 the
// 32x32 picture itself; above 1, 32 x ratio pixels drawn from its source with
// detail, with that ratio set, so it shows 32x32 and crisp.
QPixmap MainIconPixmap(qreal ratio);

}  // namespace tavimo
