// The board as assistive technology sees it: a table of 64 cells named in Chinese.
#pragma once
#include <QAccessibleWidget>
#include <QPointer>
#include <QString>
#include <array>

#include "board/cells.h"
#include "ui/accessibility/read_only_table.h"

namespace tavimo {

class GroundWidget;

// A cell's name: the animal (or that it is empty), its badge, then its row
// and column, 1..8. `value` is a cell value (board/cells.h). As spoken::CellName says it.
QString CellName(int value, int row, int col);

// Whether the cursor's cell is the board's focus whenever a board is dealt, its frame drawn or
// not, paused or ended: so on Windows, whose readers say the focused element's name when the
// board takes the focus (after F2, a resume, the end's box). Elsewhere only the drawn cursor is,
// in play: Orca says the board's name and keys as the board takes the focus, as it always has.
#ifdef Q_OS_WIN
inline constexpr bool kCursorCellHoldsTheBoardsFocus = true;
#else
inline constexpr bool kCursorCellHoldsTheBoardsFocus = false;
#endif

// The board picture `ground` as a panel of 8 x 8 cells, row by row, with the table interface
// (not the table role: see the constructor). Names are read from the board's
// cells when asked, so they follow it, and the marks and states from what the
// game last said the board shows (GroundWidget::Shown); Refresh sends
// the changes to a listening screen reader. Made by the accessibility factory
// whenever Qt asks (Qt asks as widgets are made, listener or not), so making it
// reads nothing; its cells are made when a reader asks for them, and owned.
class BoardAccessible final : public QAccessibleWidget, public ReadOnlyTable {
public:
    explicit BoardAccessible(GroundWidget* ground);
    ~BoardAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override { return kCellCount; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // Table.
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int columnCount() const override { return kBoardSize; }
    int rowCount() const override { return kBoardSize; }

    // What a cell shows now. Cells are numbered 0..63 row by row.
    struct CellView {
        QString name; // CellName: animal and place
        int value = 0; // the cell value
        int kind = 0;
        bool selected = false;
        bool hinted = false;
        friend bool operator==(const CellView&, const CellView&) = default;
    };
    CellView View(int index) const;
    bool IsCursor(int index) const;
    bool TakesPresses() const;
    GroundWidget* Ground() const;

    // Sends a name, selection or hint change for every cell that differs from
    // what was last sent (or first read).
    void Refresh();
    // A Refresh waits for the event loop to turn (BoardMayHaveChanged).
    bool refreshPending = false;

private:
    // Notes what the cells show, once: the start for Refresh.
    void TakeFirstLook() const;

    mutable std::array<QAccessible::Id, kCellCount> cellIds_{};
    mutable std::array<CellView, kCellCount> told_{};
    mutable bool looked_ = false;
};

}  // namespace tavimo
