// The board picture widget.
#include "ui/board_view/ground_widget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "board/cells.h"
#include "ui/drawing/artwork.h"

namespace tavimo {

GroundWidget::GroundWidget(QWidget* parent)
    : QWidget(parent), image(StoredPicture("ground", QImage::Format_RGB32))
{
    setFixedSize(image.deviceIndependentSize().toSize());
    // The widget paints every pixel itself; Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GroundWidget::Show(const PlayOut& out)
{
    shown_ = out;
    shown_.events.clear(); // they were handed on as they came
    shown_.board = nullptr; // the cells are read where they are, when they are drawn or named
}

void GroundWidget::paintEvent(QPaintEvent* event)
{
    const qreal ratio = devicePixelRatio();
    if (ratio != image.devicePixelRatio() && deviceRatioNeeded)
        deviceRatioNeeded(ratio);
    QPainter painter(this);
    if (image.devicePixelRatio() == 1)
        painter.drawImage(event->rect(), image, event->rect());
    else
        painter.drawImage(QPoint(0, 0), image);  // device pixel for device pixel, clipped to the event
}

void GroundWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // A second button pressed during a drag ends it: only a press of one button drags.
    DropPress();
    if (event->buttons() == event->button()) {
        pressAt_ = at;
        pressButton_ = event->button();
    }
    emit pressed(at.x(), at.y());
}

void GroundWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressAt_ || event->button() != pressButton_)
        return;
    const QPoint from = *pressAt_, to = event->position().toPoint();
    DropPress();
    // The press grabbed the mouse: the release arrives wherever the pointer is.
    emit released(from, to);
}

void GroundWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressAt_ || !(event->buttons() & pressButton_))
        return;
    const QPoint from = *pressAt_, to = event->position().toPoint();
    // Under way once it has gone the desktop's drag distance, or into another cell (where a release swaps).
    if (!dragging_ && (to - from).manhattanLength() < QApplication::startDragDistance()
        && CellAtPixel(to.x(), to.y()) == CellAtPixel(from.x(), from.y()))
        return;
    dragging_ = true;
    emit dragMoved(from, to);
}

void GroundWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        DropPress();
    QWidget::changeEvent(event);
}

void GroundWidget::DropPress()
{
    pressAt_.reset();
    if (std::exchange(dragging_, false))
        emit dragEnded();
}

void GroundWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

}  // namespace tavimo
