// The cover over the board while a game is paused: empty tiles and a line saying how to go on.
#pragma once
#include <QImage>
#include <QWidget>

namespace tavimo {

// Hides the board so that a paused game cannot be studied for free. Shows
// the board's empty chequered ground with the pause line in the middle, and
// lists the keys in its tooltip, as the idle board does. A mouse press
// anywhere on it is reported as `pressed`; it never reaches the board beneath.
class PauseCover final : public QWidget {
    Q_OBJECT
public:
    // The line it shows.
    static QString Text();

    // `parent`: the window; place it over the board picture with setGeometry.
    explicit PauseCover(QWidget* parent);

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // A double click's extra event would otherwise reach the window behind the cover.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The board's empty tiles at the screen's resolution, made on the first paint at each ratio.
    void MakeTiles(qreal ratio);

    QImage tiles_;
};

}  // namespace tavimo
