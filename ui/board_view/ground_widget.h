// The board picture `ground`: shows the 400x400 board image and passes the mouse on.
#pragma once
#include <QImage>
#include <QWidget>
#include <functional>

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
    // The mouse, passed on as it comes: x and y are pixels of the board image (maybe off the
    // board once a button is held: the press grabs the mouse); `button` is the one that went down
    // or up, `held` every button down now (Qt::MouseButton bits).
    void pressed(int x, int y, int button, int held);
    void moved(int x, int y, int held);
    void released(int x, int y, int button);
    // The board was disabled: the release of a button held on it will never come.
    void mouseLost();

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
};

}  // namespace tavimo
