// A section of the best-times table as assistive technology sees it: a real table, with a row
// per record and its column headings, so that a screen reader walks it cell by cell.
#pragma once
#include <QAccessibleWidget>
#include <QList>

namespace tavimo {

class RecordsTable;

// Rows are the records, columns rank, time and date; each column's heading is its header
// cell. The current cell is the focus while the table has it. Cells are made when asked.
class RecordsTableAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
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
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The header cell of `column`.
    QAccessibleInterface* Header(int column) const;

private:
    QAccessibleInterface* Made(QList<QAccessible::Id>& ids, int index, bool header) const;

    mutable QList<QAccessible::Id> cellIds_;
    mutable QList<QAccessible::Id> headerIds_;
};

}  // namespace tavimo
