// Marks drawn over the board picture, never into it: the keyboard cursor, the selection beside it, the hint.
#pragma once
#include <QImage>
#include <QWidget>
#include <optional>

#include "board/hint.h"

namespace tavimo {

// A see-through layer covering the whole board picture. Mouse presses go
// through it to the board. It shows its marks only while the board takes
// presses, so a game that has ended shows its last board as it was drawn.
class BoardOverlay final : public QWidget {
    Q_OBJECT
public:
    // `ground`: the board picture widget, which becomes the parent.
    explicit BoardOverlay(QWidget* ground);

    // The keyboard cursor: a black and white ring around cell (row, col),
    // 1..8, that reads on both tile colours and beside the selection frame.
    void ShowCursor(int row, int col);
    void HideCursor();
    bool CursorShown() const { return cursorShown_; }
    int CursorRow() const { return row_; }
    int CursorCol() const { return col_; }

    // The board's selected cell (row 0: none). While the cursor is shown it
    // keeps the selection frame, which the board picture loses at its next
    // redraw while the cell stays selected.
    void SetSelection(int row, int col);

    // The hint: blue corner brackets inside both cells, unlike the selection
    // frame and the cursor, so that all three can be told apart.
    void ShowHint(const SwapHint& hint);
    void HideHint();
    const std::optional<SwapHint>& Hint() const { return hint_; }

    // The picture's top `rows` lie under another widget (the window's
    // toolbar): the cursor keeps below them, whole.
    void SetCoveredTop(int rows);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateCell(int row, int col);

    int row_ = 1;
    int col_ = 1;
    bool cursorShown_ = false;
    int selRow_ = 0;
    int selCol_ = 0;
    std::optional<SwapHint> hint_;
    int coveredTop_ = 0;
    QImage frame_; // the selection frame, keyed, one cell at the screen's ratio; made when first needed
};

}  // namespace tavimo
