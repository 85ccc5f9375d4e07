// Marks drawn over the board picture, never into it: the keyboard cursor, the selection beside it, the hint, a drag.
#pragma once
#include <QImage>
#include <QWidget>
#include <optional>
#include <utility>

#include "board/hint.h"
#include "flow/play_out.h"

namespace tavimo {

// A see-through layer covering the whole board picture. Mouse presses go
// through it to the board. It paints what the game last said the board shows
// (the road out, flow/play_out.h), and shows its marks only while the board
// takes presses, so a game that has ended shows its last board as it was drawn.
class BoardOverlay final : public QWidget {
    Q_OBJECT
public:
    // `ground`: the board picture widget, which becomes the parent.
    explicit BoardOverlay(QWidget* ground);

    // Repaints what changed since the last call: the keyboard cursor (a black and white ring
    // that reads on both tile colours and beside the selection frame), the board's selected
    // cell while the cursor is shown (it keeps the selection frame, which the board picture
    // loses at its next redraw while the cell stays selected), and the hint (blue corner
    // brackets inside both cells, unlike the frame and the cursor, so all three can be told
    // apart), and a drag under way (the held piece veiled, a ring on the cell a release would
    // swap it with). Cheap when nothing changed.
    void Show(const PlayOut& out);

    // The picture's top `rows` lie under another widget (the window's
    // toolbar): the cursor keeps below them, whole.
    void SetCoveredTop(int rows);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What is painted: the marks as the last Sync found them.
    struct Marks {
        std::optional<std::pair<int, int>> cursor;
        std::optional<std::pair<int, int>> selection; // only while the cursor is shown
        std::optional<SwapHint> hint;
        DragMarks drag;
        friend bool operator==(const Marks&, const Marks&) = default;
    };
    void UpdateMarks(const Marks& marks);

    Marks painted_;
    int coveredTop_ = 0;
    QImage frame_; // the selection frame, keyed, one cell at the screen's ratio; made when first needed
};

}  // namespace tavimo
