// The pause cover: the board's own empty tiles, with the pause line on a panel in the middle.
#include "ui/board_view/pause_cover.h"
#include "ui/keys.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "board/cells.h"
#include "board/painter.h"
#include "ui/drawing/qt_surface.h"

namespace tavimo {

QString PauseCover::Text() { return QString::fromUtf8("暂停！请按 %1 继续！").arg(KeyNames(KeyAction::Pause, "/")); }

PauseCover::PauseCover(QWidget* parent) : QWidget(parent)
{
    setObjectName("PauseCover");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor); // a click goes on with the game
    // It stands for the board, which lists the keys while it takes no presses: a pause too.
    setToolTip(KeysToolTip());
    hide();
}

void PauseCover::MakeTiles(qreal ratio)
{
    if (!tiles_.isNull() && tiles_.devicePixelRatio() == ratio)
        return;
    // Drawn by the board's own painter and surface: at the screen's resolution, like the board.
    const int side = static_cast<int>(std::lround(kBoardPixels * ratio));
    tiles_ = QImage(side, side, QImage::Format_RGB32);
    tiles_.setDevicePixelRatio(ratio);
    QtSurface surface(tiles_, {});
    list painter(surface);
    for (int row = 1; row <= kBoardSize; ++row)
        for (int col = 1; col <= kBoardSize; ++col)
            painter.DrawTile(row, col);
}

void PauseCover::paintEvent(QPaintEvent*)
{
    MakeTiles(devicePixelRatio());
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), tiles_);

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
