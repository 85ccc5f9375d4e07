// The board picture widget.
#include "ui/ground_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/artwork.h"

namespace tavimo {

GroundWidget::GroundWidget(QWidget* parent)
    : QWidget(parent), image(StoredPicture("ground").convertToFormat(QImage::Format_RGB32))
{
    setFixedSize(image.size());
    // The widget paints every pixel itself; Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GroundWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), image, event->rect());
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
