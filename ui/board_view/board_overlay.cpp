// The layer over the board picture: keyboard cursor, selection frame, hint brackets and a drag's marks.
#include "ui/board_view/board_overlay.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "board/painter.h"
#include "ui/accessibility/accessibility.h"
#include "ui/drawing/qt_surface.h"

namespace tavimo {

namespace {

// The hint's brackets: a blue that stands out on the yellow and the green tiles alike, edged in
// white where it crosses a piece. Set inside the selection frame's black line, so that they
// show beside the frame and the cursor on the same cell.
const QColor kHintBlue(0, 64, 255);
constexpr int kHintInset = 7; // to the bracket's white edge
constexpr int kHintArm = 14;  // from the corner, white edge included
constexpr int kHintWidth = 3; // the blue

// A drag's marks. The held piece is veiled in white, as a piece lifted off its place, inside where
// the board draws the selection frame; the cell it would swap with gets a ring, round where
// every other mark is square, in a purple that reads on the yellow and the green alike, edged in
// white where it crosses a piece.
const QColor kHeldVeil(255, 255, 255, 120);
constexpr int kHeldInset = 6; // inside the frame's red and black
const QColor kTargetPurple(128, 0, 160);
constexpr qreal kTargetRadius = 19.5; // to the middle of the ring
constexpr qreal kTargetWidth = 3;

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

// The four corners of `box`, each an L `arm` long and `width` wide along the box's edges.
void Corners(QPainter& painter, const QRect& box, int arm, int width, const QColor& color)
{
    const int left = box.left(), top = box.top();
    const int right = box.right() + 1, bottom = box.bottom() + 1; // exclusive
    for (const int x : {left, right - arm}) {
        painter.fillRect(x, top, arm, width, color);
        painter.fillRect(x, bottom - width, arm, width, color);
    }
    for (const int y : {top, bottom - arm}) {
        painter.fillRect(left, y, width, arm, color);
        painter.fillRect(right - width, y, width, arm, color);
    }
}

void HintBrackets(QPainter& painter, const QRect& cell)
{
    const QRect edge = cell.adjusted(kHintInset, kHintInset, -kHintInset, -kHintInset);
    Corners(painter, edge, kHintArm, kHintWidth + 2, Qt::white);
    Corners(painter, edge.adjusted(1, 1, -1, -1), kHintArm - 2, kHintWidth, kHintBlue);
}

void TargetRing(QPainter& painter, const QRect& cell)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QPointF centre = QRectF(cell).center();
    painter.setPen(QPen(Qt::white, kTargetWidth + 2));
    painter.drawEllipse(centre, kTargetRadius, kTargetRadius);
    painter.setPen(QPen(kTargetPurple, kTargetWidth));
    painter.drawEllipse(centre, kTargetRadius, kTargetRadius);
    painter.restore();
}

}  // namespace

BoardOverlay::BoardOverlay(QWidget* ground) : QWidget(ground)
{
    setObjectName("BoardOverlay");
    setGeometry(ground->rect());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void BoardOverlay::Show(const PlayOut& out)
{
    Marks now;
    if (out.cursorShown) {
        now.cursor = std::pair(out.cursor.row, out.cursor.col);
        if (out.selection)
            now.selection = std::pair(out.selection->row, out.selection->col);
    }
    now.hint = out.hint;
    now.drag = out.drag;
    if (now == painted_)
        return;
    UpdateMarks(painted_);
    painted_ = now;
    UpdateMarks(painted_);
    BoardMayHaveChanged(*parentWidget());
}

void BoardOverlay::UpdateMarks(const Marks& marks)
{
    for (const auto& cell : {marks.cursor, marks.selection})
        if (cell)
            update(CellRect(cell->first, cell->second));
    for (const auto& cell : {marks.drag.held, marks.drag.target})
        if (cell)
            update(CellRect(cell->row, cell->col));
    if (marks.hint) {
        update(CellRect(marks.hint->row1, marks.hint->col1));
        update(CellRect(marks.hint->row2, marks.hint->col2));
    }
}

void BoardOverlay::SetCoveredTop(int rows)
{
    coveredTop_ = rows;
    update();
}

void BoardOverlay::paintEvent(QPaintEvent*)
{
    if (!isEnabled())
        return; // the board takes no presses: nothing to point at
    QPainter painter(this);
    if (const std::optional<Cell>& held = painted_.drag.held)
        painter.fillRect(CellRect(held->row, held->col).adjusted(kHeldInset, kHeldInset, -kHeldInset, -kHeldInset), kHeldVeil);
    if (const std::optional<Cell>& target = painted_.drag.target)
        TargetRing(painter, CellRect(target->row, target->col));
    if (const std::optional<SwapHint>& hint = painted_.hint) {
        HintBrackets(painter, CellRect(hint->row1, hint->col1));
        HintBrackets(painter, CellRect(hint->row2, hint->col2));
    }
    if (!painted_.cursor)
        return;
    if (painted_.selection) {
        const qreal ratio = devicePixelRatioF();
        if (frame_.isNull() || frame_.devicePixelRatio() != ratio) {
            // The frame exactly as the painter draws it on the board at this ratio, keyed, on a
            // see-through cell; made at the first selection the cursor shows, not at start-up.
            const int side = qRound(kCellSize * ratio);
            frame_ = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
            frame_.setDevicePixelRatio(ratio);
            frame_.fill(Qt::transparent);
            QtSurface surface(frame_, {});
            list(surface).DrawFrame(1, 1);
        }
        painter.drawImage(CellRect(painted_.selection->first, painted_.selection->second).topLeft(), frame_);
    }
    // Black outside white outside black: one of them stands out on any colour. Whole: below
    // what covers the picture's top.
    QRect cell = CellRect(painted_.cursor->first, painted_.cursor->second);
    cell.setTop(std::max(cell.top(), coveredTop_));
    Ring(painter, cell, 0, 1, Qt::black);
    Ring(painter, cell, 1, 2, Qt::white);
    Ring(painter, cell, 3, 1, Qt::black);
}

void BoardOverlay::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

}  // namespace tavimo
