// One section of the best-times table as a widget: the grid of labels the eye reads, and a
// current cell that the arrows move, so that a screen reader can walk it as a table.
#pragma once
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;

namespace tavimo {

// Holds `grid`: a heading row (rank, time, date), then one row per record, laid out as before
// (the widget draws nothing of its own, not even a focus frame). With records it takes the
// focus by Tab; the arrows, Home and End then move its current cell, which assistive
// technology is told about. Without records it takes no focus.
class RecordsTable final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 3; // rank, time, date; the new-record mark belongs to the date

    RecordsTable(QGridLayout* grid, const QString& title, int records, QWidget* parent = nullptr);

    QString Title() const { return title_; }
    int Rows() const { return records_; }
    // The heading of column `col`, and the label at record `row` (0-based), column `col`;
    // null outside the table.
    QLabel* Heading(int col) const;
    QLabel* Cell(int row, int col) const;
    // What the cell says: its text, or its spoken form where it has one (dates); the date
    // cell adds the mark beside it.
    QString CellText(int row, int col) const;
    int CurrentRow() const { return row_; }
    int CurrentCol() const { return col_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QLabel* At(int gridRow, int col) const;
    void MoveTo(int row, int col);

    QGridLayout* grid_;
    QString title_;
    int records_;
    int row_ = 0;
    int col_ = 0;
};

}  // namespace tavimo
