// Colours by name for pixel checks, as Qt's 0xAARRGGBB, and the tile colour of each board square.
#pragma once
#include <QRgb>

#include "assets/picture_table.h"

namespace tavimo::testing {

inline constexpr QRgb kYellow = 0xffffff00u;
inline constexpr QRgb kGreen = 0xff00ff00u;
inline constexpr QRgb kBlack = 0xff000000u;
inline constexpr QRgb kRed = 0xffff0000u;
inline constexpr QRgb kWhite = 0xffffffffu;
inline constexpr QRgb kPieceKey = art::Opaque(art::kPieceKey);

inline QRgb TileAt(int row, int col) { return (row + col) % 2 == 0 ? kYellow : kGreen; }

}  // namespace tavimo::testing
