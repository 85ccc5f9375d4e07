// A section of the best-times table as assistive technology sees it: a real table, with a row
// per record and its column headings, so that a screen reader walks it cell by cell.
#pragma once
#include <QAccessibleWidget>
#include <QList>

#include "ui/accessibility/read_only_table.h"

namespace tavimo {

class RecordsTable;

// Rows are the records, columns rank, time and date; each column's heading is its header
// cell. The current cell is the focus while the table has it. Cells are made when asked.
class RecordsTableAccessible final : public QAccessibleWidget, public ReadOnlyTable {
public:
    explicit RecordsTableAccessible(RecordsTable* table);
    ~RecordsTableAccessible() override;

    RecordsTable* Table() const;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // Table.
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override;
    int rowCount() const override;

    // The header cell of `column`.
    QAccessibleInterface* Header(int column) const;

private:
    QAccessibleInterface* Made(QList<QAccessible::Id>& ids, int index, bool header) const;

    mutable QList<QAccessible::Id> cellIds_;
    mutable QList<QAccessible::Id> headerIds_;
};

}  // namespace tavimo
