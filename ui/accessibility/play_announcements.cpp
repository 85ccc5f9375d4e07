// What the game says of play: a game's start, a press, the hint, and a move's outcome at rest.
// Written for the ear (flow/spoken_texts.h); each does nothing unless a screen reader listens.
#include <QAccessible>
#include <QStringList>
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

// Set on the board picture at a swap: the animal under the cursor when the move began, and the
// game step the swap came after, until the swap is told.
constexpr char kMoveStartKind[] = "tavimoMoveStartKind";
constexpr char kSwapStep[] = "tavimoSwapStep";

const char* const kAnimalNames[kKindCount] = {"企鹅", "青蛙", "狗", "小鸡", "兔子", "猫"};

QString Spoken(const std::string& text) { return QString::fromStdString(text); }

QString CellAt(int row, int col)
{
    return CellName(Program.Board ? Program.Board->At(row, col) : 0, row, col);
}

int KindAt(int row, int col) { return Program.Board ? KindOf(Program.Board->At(row, col)) : 0; }

bool Falling() { return BoardTakesPresses() && !Program.Board->ready; }

void SendNow(QWidget& window)
{
    if (auto* notice = window.findChild<ScreenReaderNotice*>(QString(), Qt::FindDirectChildrenOnly))
        notice->Send();
}

}  // namespace

void AnnounceGameStart(QWidget& window, QWidget& ground)
{
    if (!ReaderListens() || !Program.Board)
        return;
    if (auto* board = dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&ground)))
        board->TakeClearings(); // what the new board settled with is no move's
    const PlayState& play = Program.Play;
    AnnounceToScreenReader(window, QString::fromUtf8("新游戏，光标在 %1").arg(CellAt(play.cursorRow, play.cursorCol)),
                           NoticeKind::Press);
    SendNow(window); // before the board takes the focus, whose name and keys are long to say
}

void AnnouncePress(QWidget& window, QWidget& ground, Press press)
{
    if (!ReaderListens())
        return;
    switch (press) {
    case Press::Refused:
        // The reader says by itself that the pressed cell is selected now.
        AnnounceToScreenReader(window, QString::fromUtf8("不能交换，没有连成三个"), NoticeKind::Press);
        break;
    case Press::Swapped:
        ground.setProperty(kMoveStartKind, KindAt(Program.Play.cursorRow, Program.Play.cursorCol));
        // Told at the board's next step, once it is known that the swap did not end the game:
        // the end must not wait behind it.
        ground.setProperty(kSwapStep, Program.StepCount);
        break;
    case Press::Ignored:
        if (Falling())
            AnnounceToScreenReader(window, QString::fromUtf8("棋子还在落下"), NoticeKind::Press);
        break;
    case Press::Selected:
        break; // the reader says 已选中 from the cell's state
    }
}

void AnnounceSwapOnceStepped(QWidget& window, QWidget& ground)
{
    const QVariant swapStep = ground.property(kSwapStep);
    if (!swapStep.isValid() || Program.StepCount == swapStep.toInt())
        return;
    ground.setProperty(kSwapStep, QVariant());
    if (ReaderListens() && Program.Play.running)
        AnnounceToScreenReader(window, QString::fromUtf8("交换"), NoticeKind::Press);
}

void AnnounceHint(QWidget& window)
{
    if (!ReaderListens())
        return;
    if (const std::optional<SwapHint>& hint = Program.Play.hint) {
        AnnounceToScreenReader(window, QString::fromUtf8("提示，%1，和 %2 交换")
                                           .arg(CellAt(hint->row1, hint->col1), CellAt(hint->row2, hint->col2)),
                               NoticeKind::Hint);
        // Now, before the cursor's move to the first cell is told: the player waits for the partner.
        SendNow(window);
    } else if (Falling()) {
        AnnounceToScreenReader(window, QString::fromUtf8("棋子还在落下，停下后再按 H 提示"), NoticeKind::Hint);
    }
}

void AnnounceRest(QWidget& window, QWidget& ground)
{
    if (!ReaderListens())
        return;
    auto* board = dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&ground));
    QStringList cleared;
    if (board) {
        const std::array<int, kKindCount + 1> counts = board->TakeClearings();
        for (int kind = 1; kind <= kKindCount; ++kind)
            if (counts[kind] > 0)
                cleared << QString::fromUtf8("%1 只%2").arg(counts[kind]).arg(QString::fromUtf8(kAnimalNames[kind - 1]));
    }
    QString text = QString::fromUtf8("消除 %1，%2，棋盘已停")
                       .arg(cleared.join(QString::fromUtf8("、")), Spoken(spoken::Progress(Program.Progress)));
    const PlayState& play = Program.Play;
    const QVariant before = ground.property(kMoveStartKind);
    ground.setProperty(kMoveStartKind, QVariant());
    if (play.cursorShown && before.isValid() && before.toInt() != KindAt(play.cursorRow, play.cursorCol))
        text += QString::fromUtf8("，光标处 %1").arg(CellAt(play.cursorRow, play.cursorCol));
    AnnounceToScreenReader(window, text, NoticeKind::Rest);
}

}  // namespace tavimo
