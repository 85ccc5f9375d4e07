// The pause cover: the board's own empty tiles, with the pause line on a panel in the middle.
#include "ui/pause_cover.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "board/cells.h"
#include "ui/drawing/artwork.h"
#include "ui/drawing/drawn_picture.h"

namespace tavimo {

QString PauseCover::Text() { return QString::fromUtf8("暂停！请按 P 继续！"); }

PauseCover::PauseCover(QWidget* parent) : QWidget(parent)
{
    setObjectName("PauseCover");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor); // a click goes on with the game
    hide();
}

void PauseCover::MakeTiles(qreal ratio)
{
    if (!yellow_.isNull() && yellow_.devicePixelRatio() == ratio)
        return;
    if (ratio == 1) {
        yellow_ = StoredPicture("yellow", QImage::Format_RGB32);
        green_ = StoredPicture("green", QImage::Format_RGB32);
    } else {
        // Drawn at the screen's resolution, like the board itself, not enlarged.
        const int side = static_cast<int>(std::lround(kCellSize * ratio));
        yellow_ = DrawnPicture("yellow", QSize(side, side));
        green_ = DrawnPicture("green", QSize(side, side));
    }
    yellow_.setDevicePixelRatio(ratio);
    green_.setDevicePixelRatio(ratio);
}

void PauseCover::paintEvent(QPaintEvent*)
{
    MakeTiles(devicePixelRatio());
    QPainter painter(this);
    // The same chequer as an empty board: yellow where row + column is even.
    for (int row = 1; row <= kBoardSize; ++row)
        for (int col = 1; col <= kBoardSize; ++col)
            painter.drawImage(QRectF((col - 1) * kCellSize, (row - 1) * kCellSize, kCellSize, kCellSize),
                              (row + col) % 2 ? green_ : yellow_);

    QFont font = this->font();
    font.setPixelSize(16);
    font.setBold(true);
    painter.setFont(font);
    const QRect text = painter.fontMetrics().boundingRect(Text());
    QRect panel(0, 0, text.width() + 32, text.height() + 20);
    panel.moveCenter(rect().center());
    // A raised panel in the window's face colour, as the toolbar and status bar are drawn.
    painter.fillRect(panel, palette().button());
    painter.fillRect(panel.left(), panel.top(), panel.width(), 1, palette().light());
    painter.fillRect(panel.left(), panel.top(), 1, panel.height(), palette().light());
    painter.fillRect(panel.left(), panel.bottom(), panel.width(), 1, palette().dark());
    painter.fillRect(panel.right(), panel.top(), 1, panel.height(), palette().dark());
    painter.setPen(palette().buttonText().color());
    painter.drawText(panel, Qt::AlignCenter, Text());
}

void PauseCover::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pressed();
}

void PauseCover::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace tavimo
