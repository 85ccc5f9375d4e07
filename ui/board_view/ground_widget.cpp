// The board picture widget.
#include "ui/board_view/ground_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/drawing/artwork.h"

namespace tavimo {

GroundWidget::GroundWidget(QWidget* parent)
    : QWidget(parent), image(StoredPicture("ground", QImage::Format_RGB32))
{
    setFixedSize(image.deviceIndependentSize().toSize());
    // The widget paints every pixel itself; Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    if (event->buttons() == event->button()) {
        pressAt_ = at;
        pressButton_ = event->button();
    } else {
        pressAt_.reset();
    }
    emit pressed(at.x(), at.y());
}

void GroundWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressAt_ || event->button() != pressButton_)
        return;
    const QPoint from = *pressAt_, to = event->position().toPoint();
    pressAt_.reset();
    // The press grabbed the mouse: the release arrives wherever the pointer is, and the rule decides.
    if (dragEnds && dragEnds(from, to))
        emit pressed(to.x(), to.y());
}

void GroundWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

}  // namespace tavimo
