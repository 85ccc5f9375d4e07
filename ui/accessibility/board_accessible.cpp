// The board's table and cell interfaces for assistive technology, read live from the board.
#include "ui/accessibility/board_accessible.h"

#include <QAccessible>

#include "board/board.h"
#include "flow/program.h"
#include "flow/spoken_texts.h"
#include "ui/keys.h"
#include "ui/board_view/ground_widget.h"

namespace tavimo {

namespace {


// An index counts cells row by row from 0, while board rows and columns start at 1. On a board 8
// wide, index 10 would be row 10 / 8 + 1 = 2, column 10 % 8 + 1 = 3. The code below relies on
// CellIndex counting the same way.
int RowOf(int index) { return index / kBoardSize + 1; }
int ColOf(int index) { return index % kBoardSize + 1; }

// One cell of the board's table. Holds no state of its own: everything is read
// from the table, which owns it.
class CellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The table pointer is raw because the table's destructor deletes its cells. The ground is
    // held by a QPointer, which turns null by itself when the widget is destroyed, and isValid()
    // reports that.
    CellAccessible(BoardAccessible* table, int index) : table_(table), ground_(table->Ground()), index_(index) {}

    bool isValid() const override { return !ground_.isNull(); }
    // A cell has no QObject of its own, which is why Send() names the ground and a child number
    // instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return table_->window(); }
    QAccessibleInterface* parent() const override { return table_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        // The name says all a move needs to hear: the animal, the place, and the marks on it
        // (a screen reader reads a cell's name, not its states, when the cursor reaches it).
        const BoardAccessible::CellView view = table_->View(index_);
        if (t != QAccessible::Name)
            return {};
        return QString::fromStdString(spoken::MarkedCellName(view.name.toStdString(), view.selected, view.hinted));
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // CellSquare is in the ground's own pixels, but assistive technology expects screen
        // coordinates, hence the mapping.
        const Rect r = CellSquare(RowOf(index_), ColOf(index_));
        return QRect(ground_->mapToGlobal(QPoint(r.left, r.top)), QSize(kCellSize, kCellSize));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invisible = true;
            return s;
        }
        const BoardAccessible::CellView view = table_->View(index_);
        // All cells are disabled or enabled together, with the board as a whole.
        s.disabled = !table_->TakesPresses();
        s.focusable = true;
        s.selectable = true;
        s.selected = view.selected;
        s.focused = table_->IsCursor(index_);
        s.invisible = !ground_->isVisible();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast must come before the conversion to void*: with two base classes, the table-cell
        // part may lie at another address than `this`.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // Table cell.
    bool isSelected() const override { return isValid() && table_->View(index_).selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Qt counts table rows and columns from 0, so the board's 1-based numbers are shifted down
    // here and in rowIndex().
    int columnIndex() const override { return ColOf(index_) - 1; }
    int rowIndex() const override { return RowOf(index_) - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return table_; }

    int Index() const { return index_; }
    const BoardAccessible* Table() const { return table_; }

private:
    BoardAccessible* table_;
    QPointer<GroundWidget> ground_;
    int index_;
};

// Qt finds the cell by asking the ground's interface for child(index), so the index must be the
// one child() uses.
void Send(QObject* ground, QAccessible::Event type, int index)
{
    QAccessibleEvent event(ground, type);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

QString CellName(int value, int row, int col) { return QString::fromStdString(spoken::CellName(value, row, col)); }

// Qt asks for the interfaces of widgets as they are made, listener or not: nothing is read here.
// A panel, not a table, though it has the table interface: a screen reader that finds a table
// reads the whole row of the cell it reaches whenever the row changes (Orca's default), which
// turns every move up or down into eight names.
BoardAccessible::BoardAccessible(GroundWidget* ground) : QAccessibleWidget(ground, QAccessible::Grouping) {}

// Stores what every cell shows now as the baseline that Refresh() compares with. It runs once,
// from child() or Refresh(), whichever comes first.
void BoardAccessible::TakeFirstLook() const
{
    if (looked_)
        return;
    looked_ = true;
    for (int i = 0; i < kCellCount; ++i)
        told_[i] = View(i);
}

// Cells keep a raw pointer to this table, so they must go with it. An id of 0 marks a cell that
// was never asked for.
BoardAccessible::~BoardAccessible()
{
    for (const QAccessible::Id id : cellIds_)
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
}

GroundWidget* BoardAccessible::Ground() const { return static_cast<GroundWidget*>(widget()); }

void* BoardAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString BoardAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return QString::fromUtf8("棋盘");
    // The keys, while they work: a reader says them whenever the board takes the focus, and a
    // pause (which takes it from the cursor's cell) should be heard at once.
    if (t == QAccessible::Description)
        return TakesPresses() ? KeysDescription() : QString();
    return QAccessibleWidget::text(t);
}

QAccessibleInterface* BoardAccessible::child(int index) const
{
    if (index < 0 || index >= kCellCount)
        return nullptr;
    TakeFirstLook(); // what the reader sees from now on, Refresh keeps it told
    // Made on the first request and registered with Qt, so later requests for the same index
    // return the same interface. The const_cast is needed because Qt declares child() const while
    // the cell keeps a non-const table.
    if (cellIds_[index] == 0)
        cellIds_[index] = QAccessible::registerAccessibleInterface(new CellAccessible(const_cast<BoardAccessible*>(this), index));
    return QAccessible::accessibleInterface(cellIds_[index]);
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // An interface of another type, or a cell of another table, gives -1.
    const auto* cell = dynamic_cast<const CellAccessible*>(child);
    return cell && cell->Table() == this ? cell->Index() : -1;
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const
{
    if (!widget())
        return nullptr;
    const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
    const std::optional<Cell> cell = CellAtPixel(at.x(), at.y());
    // A point that lies on no cell has no child.
    return cell ? child(CellIndex(cell->row, cell->col)) : nullptr;
}

QAccessibleInterface* BoardAccessible::focusChild() const
{
    for (int i = 0; i < kCellCount; ++i)
        if (IsCursor(i))
            return child(i);
    return nullptr;
}

QAccessibleInterface* BoardAccessible::cellAt(int row, int column) const
{
    // Row and column count from 0 here, unlike in View() and CellName().
    if (row < 0 || row >= kBoardSize || column < 0 || column >= kBoardSize)
        return nullptr;
    return child(row * kBoardSize + column);
}

int BoardAccessible::selectedCellCount() const { return static_cast<int>(selectedCells().size()); }

QList<QAccessibleInterface*> BoardAccessible::selectedCells() const
{
    // The board holds one selected row and column, so this list has one cell at most.
    QList<QAccessibleInterface*> cells;
    for (int i = 0; i < kCellCount; ++i)
        if (View(i).selected)
            cells << child(i);
    return cells;
}

QString BoardAccessible::columnDescription(int column) const { return QString::fromUtf8("第%1列").arg(column + 1); }

QString BoardAccessible::rowDescription(int row) const { return QString::fromUtf8("第%1行").arg(row + 1); }

BoardAccessible::CellView BoardAccessible::View(int index) const
{
    const int row = RowOf(index), col = ColOf(index);
    CellView view;
    // The cells as they are now, read where they live.
    const data* board = Program.Board.get();
    view.name = CellName(board ? board->At(row, col) : 0, row, col);
    view.kind = board ? KindOf(board->At(row, col)) : 0;
    if (!widget())
        return view;
    const PlayOut& shown = Ground()->Shown();
    view.selected = shown.selection == Cell{row, col};
    if (const std::optional<SwapHint>& hint = shown.hint)
        view.hinted = (hint->row1 == row && hint->col1 == col) || (hint->row2 == row && hint->col2 == col);
    return view;
}

bool BoardAccessible::IsCursor(int index) const
{
    if (!widget())
        return false;
    const PlayOut& shown = Ground()->Shown();
    if (CellIndex(shown.cursor.row, shown.cursor.col) != index)
        return false;
    if (kCursorCellHoldsTheBoardsFocus)
        return Program.Board != nullptr; // drawn or not, paused or ended
    return TakesPresses() && shown.cursorShown;
}

bool BoardAccessible::TakesPresses() const { return widget() && Ground()->Shown().takesPresses; }

void BoardAccessible::Refresh()
{
    if (!looked_) {
        TakeFirstLook(); // nothing was read before: nothing to correct
        return;
    }
    for (int i = 0; i < kCellCount; ++i) {
        const CellView now = View(i);
        const CellView before = told_[i];
        told_[i] = now;
        if (now.name != before.name || now.selected != before.selected || now.hinted != before.hinted)
            Send(object(), QAccessible::NameChanged, i);
        if (now.selected != before.selected)
            Send(object(), now.selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove, i);
    }
}

}  // namespace tavimo
