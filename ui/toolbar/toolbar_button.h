// A toolbar button that shows its 16x16 picture at the top and its caption whole in the rows below.
#pragma once
#include <QToolButton>

namespace tavimo {

// A QToolButton that lays out its picture and caption itself, for buttons of a fixed height.
// Qt's text-under-icon layout takes the picture size from the toolbar (24 pixels in most
// styles) and clips the caption to the rows the style leaves under it, which cut the tops
// off the Chinese captions in a 37-pixel button. Here the picture is iconSize() (16x16:
// the toolbar picture itself on a screen at ratio 1), `kImageTop` rows from the top, and
// the caption is drawn unclipped from the row after the picture, centred across the button
// part (left of a drop-down arrow). The panel, hover and pressed looks and the arrow part are
// the style's, as for any QToolButton.
class ToolbarButton final : public QToolButton {
    Q_OBJECT
public:
    using QToolButton::QToolButton;

    static constexpr int kImageTop = 3;

    // Where the picture and the caption's line begin, in the button's coordinates, while it
    // is not pressed. The caption's line is as high as the font's line with any fallback font
    // that its characters need.
    QRect ImageRect() const;
    QRect CaptionRect() const;

    // Drops the button's menu under it and returns at once; the arrow part looks pressed while
    // the menu is up. Qt's own drop-down runs the menu in a loop of its own until it closes,
    // which a browser page cannot wait in: this one is the same for the player everywhere.
    void DropMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    // A press on the arrow part drops the menu with DropMenu.
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The button part of the button, without a drop-down arrow part.
    QRect ButtonPart() const;

    bool menuDown_ = false;
    // The menu was closed by the press being handled now (Qt hands that press on to the
    // button): it stays closed.
    bool menuJustClosed_ = false;
};

}  // namespace tavimo
