// Marks drawn over the board picture, never into it: the keyboard cursor and the hint's two frames.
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

    // The hint: both cells framed as the selection frame frames a cell.
    void ShowHint(const SwapHint& hint);
    void HideHint();
    const std::optional<SwapHint>& Hint() const { return hint_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateCell(int row, int col);

    int row_ = 1;
    int col_ = 1;
    bool cursorShown_ = false;
    std::optional<SwapHint> hint_;
    QImage frame_; // the selection frame, keyed, 50 x 50; made when first needed
};

}  // namespace tavimo
