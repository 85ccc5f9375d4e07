// A section of the best-times table: its labels in a grid, and a current cell moved by the arrows.
#include "ui/dialogs/records_table.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayoutItem>
#include <algorithm>

#include "ui/accessibility/accessibility.h"

namespace tavimo {

RecordsTable::RecordsTable(QGridLayout* grid, const QString& title, int records, QWidget* parent)
    : QWidget(parent), grid_(grid), title_(title), records_(records)
{
    setObjectName("RecordsTable");
    setLayout(grid);
    setFocusPolicy(records > 0 ? Qt::TabFocus : Qt::NoFocus);
}

QLabel* RecordsTable::At(int gridRow, int col) const
{
    QLayoutItem* item = grid_->itemAtPosition(gridRow, col);
    return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
}

QLabel* RecordsTable::Heading(int col) const { return records_ > 0 && col >= 0 && col < kColumns ? At(0, col) : nullptr; }

QLabel* RecordsTable::Cell(int row, int col) const
{
    return row >= 0 && row < records_ && col >= 0 && col < kColumns ? At(row + 1, col) : nullptr;
}

QString RecordsTable::CellText(int row, int col) const
{
    const QLabel* label = Cell(row, col);
    if (!label)
        return {};
    QString text = label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
    if (col == kColumns - 1)
        if (const QLabel* mark = At(row + 1, kColumns))
            text += QString::fromUtf8("，") + mark->text();
    return text;
}

void RecordsTable::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up: MoveTo(row_ - 1, col_); break;
    case Qt::Key_Down: MoveTo(row_ + 1, col_); break;
    case Qt::Key_Left: MoveTo(row_, col_ - 1); break;
    case Qt::Key_Right: MoveTo(row_, col_ + 1); break;
    case Qt::Key_Home: MoveTo(row_, 0); break;
    case Qt::Key_End: MoveTo(row_, kColumns - 1); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void RecordsTable::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    TableCellFocused(*this, row_ * kColumns + col_);
}

void RecordsTable::MoveTo(int row, int col)
{
    row = std::clamp(row, 0, std::max(records_ - 1, 0));
    col = std::clamp(col, 0, kColumns - 1);
    if (row == row_ && col == col_)
        return;
    row_ = row;
    col_ = col;
    TableCellFocused(*this, row_ * kColumns + col_);
}

}  // namespace tavimo
