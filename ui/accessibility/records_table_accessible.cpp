// The best-times table's table and cell interfaces, read live from its labels.
#include "ui/accessibility/records_table_accessible.h"

#include <QLabel>
#include <QPointer>

#include "ui/dialogs/records_table.h"

namespace tavimo {

namespace {

// A record's cell, or a column's header cell: its text is read from the label it stands for.
class RecordCellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    RecordCellAccessible(RecordsTableAccessible* owner, int row, int col, bool header)
        : owner_(owner), table_(owner->Table()), row_(row), col_(col), header_(header) {}

    bool isValid() const override { return !table_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner_->window(); }
    QAccessibleInterface* parent() const override { return owner_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return header_ ? QAccessible::ColumnHeader : QAccessible::Cell; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return {};
        if (header_) {
            const QLabel* heading = table_->Heading(col_);
            return heading ? heading->text() : QString();
        }
        return table_->CellText(row_, col_);
    }
    QRect rect() const override
    {
        const QLabel* label = isValid() ? (header_ ? table_->Heading(col_) : table_->Cell(row_, col_)) : nullptr;
        return label ? QRect(label->mapToGlobal(QPoint(0, 0)), label->size()) : QRect();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invisible = true;
            return s;
        }
        s.invisible = !table_->isVisible();
        if (!header_) {
            s.focusable = true;
            s.focused = table_->hasFocus() && table_->CurrentRow() == row_ && table_->CurrentCol() == col_;
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // Table cell.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        if (header_)
            return {};
        QAccessibleInterface* heading = owner_->Header(col_);
        return heading ? QList<QAccessibleInterface*>{heading} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return header_ ? -1 : row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return owner_; }

    int Index() const { return header_ ? -1 : row_ * RecordsTable::kColumns + col_; }
    const RecordsTableAccessible* Owner() const { return owner_; }

private:
    RecordsTableAccessible* owner_;
    QPointer<RecordsTable> table_;
    int row_, col_;
    bool header_;
};

}  // namespace

RecordsTableAccessible::RecordsTableAccessible(RecordsTable* table) : QAccessibleWidget(table, QAccessible::Table) {}

RecordsTableAccessible::~RecordsTableAccessible()
{
    for (const QList<QAccessible::Id>* ids : {&cellIds_, &headerIds_})
        for (const QAccessible::Id id : *ids)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
}

RecordsTable* RecordsTableAccessible::Table() const { return static_cast<RecordsTable*>(widget()); }

void* RecordsTableAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString RecordsTableAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return Table()->Title();
    return QAccessibleWidget::text(t);
}

int RecordsTableAccessible::rowCount() const { return Table()->Rows(); }
int RecordsTableAccessible::columnCount() const { return Table()->Rows() > 0 ? RecordsTable::kColumns : 0; }
int RecordsTableAccessible::childCount() const { return rowCount() * columnCount(); }

QAccessibleInterface* RecordsTableAccessible::Made(QList<QAccessible::Id>& ids, int index, bool header) const
{
    if (ids.size() <= index)
        ids.resize(index + 1, 0);
    if (ids[index] == 0) {
        auto* self = const_cast<RecordsTableAccessible*>(this);
        const int row = header ? -1 : index / RecordsTable::kColumns;
        const int col = header ? index : index % RecordsTable::kColumns;
        ids[index] = QAccessible::registerAccessibleInterface(new RecordCellAccessible(self, row, col, header));
    }
    return QAccessible::accessibleInterface(ids[index]);
}

QAccessibleInterface* RecordsTableAccessible::child(int index) const
{
    return index >= 0 && index < childCount() ? Made(cellIds_, index, false) : nullptr;
}

QAccessibleInterface* RecordsTableAccessible::Header(int column) const
{
    return column >= 0 && column < columnCount() ? Made(headerIds_, column, true) : nullptr;
}

int RecordsTableAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* cell = dynamic_cast<const RecordCellAccessible*>(child);
    return cell && cell->Owner() == this ? cell->Index() : -1;
}

QAccessibleInterface* RecordsTableAccessible::childAt(int x, int y) const
{
    for (int i = 0; i < childCount(); ++i)
        if (child(i)->rect().contains(x, y))
            return child(i);
    return nullptr;
}

QAccessibleInterface* RecordsTableAccessible::focusChild() const
{
    return Table()->hasFocus() ? cellAt(Table()->CurrentRow(), Table()->CurrentCol()) : nullptr;
}

QAccessibleInterface* RecordsTableAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return child(row * RecordsTable::kColumns + column);
}

QString RecordsTableAccessible::columnDescription(int column) const
{
    const QLabel* heading = Table()->Heading(column);
    return heading ? heading->text() : QString();
}

}  // namespace tavimo
