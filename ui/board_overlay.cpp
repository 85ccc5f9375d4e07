// The layer over the board picture: keyboard cursor and hint frames.
#include "ui/board_overlay.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include "board/painter.h"
#include "ui/drawing/qt_surface.h"

namespace tavimo {

namespace {

QRect CellRect(int row, int col)
{
    const Rect r = CellSquare(row, col);
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// A ring `width` pixels wide, `inset` pixels inside `cell`.
void Ring(QPainter& painter, const QRect& cell, int inset, int width, const QColor& color)
{
    const QRect r = cell.adjusted(inset, inset, -inset, -inset);
    painter.fillRect(r.left(), r.top(), r.width(), width, color);
    painter.fillRect(r.left(), r.bottom() - width + 1, r.width(), width, color);
    painter.fillRect(r.left(), r.top(), width, r.height(), color);
    painter.fillRect(r.right() - width + 1, r.top(), width, r.height(), color);
}

}  // namespace

BoardOverlay::BoardOverlay(QWidget* ground) : QWidget(ground)
{
    setObjectName("BoardOverlay");
    setGeometry(ground->rect());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void BoardOverlay::ShowCursor(int row, int col)
{
    if (cursorShown_)
        UpdateCell(row_, col_);
    row_ = row;
    col_ = col;
    cursorShown_ = true;
    UpdateCell(row_, col_);
}

void BoardOverlay::HideCursor()
{
    if (cursorShown_)
        UpdateCell(row_, col_);
    cursorShown_ = false;
}

void BoardOverlay::ShowHint(const SwapHint& hint)
{
    HideHint();
    if (frame_.isNull()) {
        // The frame exactly as the painter draws it, keyed, on a see-through
        // cell; made at the first hint, not at start-up.
        frame_ = QImage(kCellSize, kCellSize, QImage::Format_ARGB32_Premultiplied);
        frame_.fill(Qt::transparent);
        QtSurface surface(frame_, {});
        list(surface).DrawFrame(1, 1);
    }
    hint_ = hint;
    UpdateCell(hint.row1, hint.col1);
    UpdateCell(hint.row2, hint.col2);
}

void BoardOverlay::HideHint()
{
    if (!hint_)
        return;
    UpdateCell(hint_->row1, hint_->col1);
    UpdateCell(hint_->row2, hint_->col2);
    hint_.reset();
}

void BoardOverlay::UpdateCell(int row, int col) { update(CellRect(row, col)); }

void BoardOverlay::paintEvent(QPaintEvent*)
{
    if (!isEnabled())
        return; // the board takes no presses: nothing to point at
    QPainter painter(this);
    if (hint_) {
        painter.drawImage(CellRect(hint_->row1, hint_->col1).topLeft(), frame_);
        painter.drawImage(CellRect(hint_->row2, hint_->col2).topLeft(), frame_);
    }
    if (cursorShown_) {
        // Black outside white outside black: one of them stands out on any colour.
        const QRect cell = CellRect(row_, col_);
        Ring(painter, cell, 0, 1, Qt::black);
        Ring(painter, cell, 1, 2, Qt::white);
        Ring(painter, cell, 3, 1, Qt::black);
    }
}

void BoardOverlay::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

}  // namespace tavimo
