// What the game says of play: a game's start, a press, the hint, and a move's outcome at rest.
// Written for the ear (flow/spoken_texts.h); each does nothing unless a screen reader listens.
#include <QAccessible>
#include <QWidget>

#include "board/board.h"
#include "board/cells.h"
#include "flow/play.h"
#include "flow/program.h"
#include "flow/spoken_texts.h"
#include "ui/accessibility/accessibility.h"
#include "ui/accessibility/board_accessible.h"

namespace tavimo {

namespace {

// Set on the board picture at a swap: the animal under the cursor when the move began.
constexpr char kMoveStartKind[] = "tavimoMoveStartKind";

QString Spoken(const std::string& text) { return QString::fromStdString(text); }

int ValueAt(int row, int col) { return Program.Board ? Program.Board->At(row, col) : 0; }

int KindAt(int row, int col) { return KindOf(ValueAt(row, col)); }

bool Falling() { return BoardTakesPresses() && !Program.Board->ready; }

void SendNow(QWidget& window)
{
    if (auto* notice = window.findChild<ScreenReaderNotice*>(QString(), Qt::FindDirectChildrenOnly))
        notice->Send();
}

}  // namespace

void AnnounceGameStart(QWidget& window, QWidget& ground)
{
    if (!QAccessible::isActive() || !Program.Board)
        return;
    if (auto* board = dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&ground)))
        board->TakeClearings(); // what the new board settled with is no move's
    const PlayState& play = Program.Play;
    AnnounceToScreenReader(window, Spoken(spoken::GameStart(ValueAt(play.cursorRow, play.cursorCol), play.cursorRow,
                                                            play.cursorCol)),
                           NoticeKind::Press);
    SendNow(window); // before the board takes the focus, whose name and keys are long to say
}

void AnnouncePress(QWidget& window, QWidget& ground, Press press)
{
    if (!QAccessible::isActive())
        return;
    switch (press) {
    case Press::Refused:
        // The reader says by itself that the pressed cell is selected now.
        AnnounceToScreenReader(window, Spoken(spoken::Refused()), NoticeKind::Press);
        break;
    case Press::Swapped:
        // Nothing is said while the pieces fall: the rest says first that the board is still.
        ground.setProperty(kMoveStartKind, KindAt(Program.Play.cursorRow, Program.Play.cursorCol));
        break;
    case Press::Ignored:
        if (Falling())
            AnnounceToScreenReader(window, Spoken(spoken::StillFalling()), NoticeKind::Press);
        break;
    case Press::Selected:
        break; // the reader says 已选中 from the cell's state
    }
}

void AnnounceHint(QWidget& window)
{
    if (!QAccessible::isActive())
        return;
    if (const std::optional<SwapHint>& hint = Program.Play.hint) {
        // From the first cell, where the cursor goes and whose name the reader says after this.
        AnnounceToScreenReader(window,
                               Spoken(spoken::Hint(hint->row1, hint->col1, hint->row2, hint->col2,
                                                   ValueAt(hint->row2, hint->col2))),
                               NoticeKind::Hint);
        // Now, before the cursor's move to the first cell is told: the way is what the player waits for.
        SendNow(window);
    } else if (Falling()) {
        AnnounceToScreenReader(window, Spoken(spoken::StillFalling()), NoticeKind::Hint);
    }
}

void AnnounceRest(QWidget& window, QWidget& ground)
{
    if (!QAccessible::isActive())
        return;
    auto* board = dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&ground));
    const std::array<int, kKindCount + 1> cleared = board ? board->TakeClearings() : std::array<int, kKindCount + 1>{};
    const PlayState& play = Program.Play;
    const QVariant before = ground.property(kMoveStartKind);
    ground.setProperty(kMoveStartKind, QVariant());
    std::optional<int> underCursor;
    if (play.cursorShown && before.isValid() && before.toInt() != KindAt(play.cursorRow, play.cursorCol))
        underCursor = ValueAt(play.cursorRow, play.cursorCol);
    AnnounceToScreenReader(window, Spoken(spoken::Rest(cleared, Program.Progress, underCursor)), NoticeKind::Rest);
}

}  // namespace tavimo
