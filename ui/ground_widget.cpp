// The board picture widget.
#include "ui/ground_widget.h"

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
    emit pressed(at.x(), at.y());
}

void GroundWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

}  // namespace tavimo
