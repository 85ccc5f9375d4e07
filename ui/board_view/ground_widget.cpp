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

// The mouse is passed on as it comes; what a press, a move or a release makes is the game's.
void GroundWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit pressed(at.x(), at.y(), event->button(), event->buttons().toInt());
}

void GroundWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // The press grabbed the mouse: the release arrives wherever the pointer is.
    const QPoint at = event->position().toPoint();
    emit released(at.x(), at.y(), event->button());
}

void GroundWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit moved(at.x(), at.y(), event->buttons().toInt());
}

void GroundWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        emit mouseLost();
    QWidget::changeEvent(event);
}

void GroundWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

}  // namespace tavimo
