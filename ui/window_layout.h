// The main window's fixed layout, in client pixels: where the toolbar, the board picture and the status bar sit.
#pragma once

namespace tavimo::layout {

inline constexpr int kClientWidth = 401;
inline constexpr int kClientHeight = 462;
inline constexpr int kToolBarHeight = 45;
// The board picture starts under the toolbar's bottom 4 rows, which cover its top.
inline constexpr int kGroundTop = 41;
inline constexpr int kStatusTop = 443;
inline constexpr int kStatusHeight = 19;
// Toolbar buttons sit inside its edge lines and border.
inline constexpr int kToolBarInset = 3;
inline constexpr int kButtonHeight = 37;

}  // namespace tavimo::layout
