// The board picture `ground`: shows the 400x400 board image and reports mouse presses.
#pragma once
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "flow/play_out.h"

namespace tavimo {

class GroundWidget final : public QWidget {
    Q_OBJECT
public:
    explicit GroundWidget(QWidget* parent = nullptr);

    // The board image itself; drawing into it goes through the surface,
    // which repaints the changed part of this widget. 400 x 400 in widget
    // pixels; on a screen that scales, held at the screen's device pixel ratio.
    QImage image;

    // Called when the widget is painted on a screen whose device pixel ratio
    // differs from the image's (the first paint on a scaled screen, or after a
    // move to another screen): it must give `image` that ratio.
    std::function<void(qreal)> deviceRatioNeeded;

    // What the game last said the board shows (the road out, without its events): the marks
    // over it, whether it takes presses, what a screen reader is told of its cells.
    void Show(const PlayOut& out);
    const PlayOut& Shown() const { return shown_; }

signals:
    // Any mouse button; x and y are pixels of the board image.
    void pressed(int x, int y);
    // The button pressed at board pixel `from` was released at `to` (maybe off the board), after
    // dragEnded if a drag was under way. Whether it counts as a press is the game's to say.
    void released(QPoint from, QPoint to);
    // The button pressed at board pixel `from` is held and the pointer is at `to` (maybe off the
    // board): a drag is under way, from the first move of the drag distance or into another cell.
    void dragMoved(QPoint from, QPoint to);
    // The drag reported by dragMoved is over: released, another button pressed, or the board
    // disabled (whose release it will never see). Before a release's press.
    void dragEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A double click already arrives as two presses; its extra event must not count as a third.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    PlayOut shown_;
    // Where the press that may start a drag was made, and with which button.
    std::optional<QPoint> pressAt_;
    Qt::MouseButton pressButton_ = Qt::NoButton;
    // dragMoved was sent for this press: a small wobble of a click is no drag.
    bool dragging_ = false;
    // Forgets the press, ending its drag if one was under way.
    void DropPress();
};

}  // namespace tavimo
