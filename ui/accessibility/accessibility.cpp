// The hooks the windows call: cheap checks that do nothing unless a screen reader listens.
#include "ui/accessibility/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "flow/program.h"
#include "flow/spoken_texts.h"
#include "ui/accessibility/board_accessible.h"
#include "ui/board_view/ground_widget.h"
#include "ui/accessibility/screen_reader_notice.h"
#include "ui/accessibility/window_accessible.h"
#include "ui/accessibility/windows_notifications.h"

namespace tavimo {

namespace {


BoardAccessible* BoardOf(QWidget& ground)
{
    return dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&ground));
}

}  // namespace

namespace {
bool readerListeningForTests = false;
}  // namespace

bool ReaderListens() { return readerListeningForTests || QAccessible::isActive(); }

void SetReaderListeningForTests(bool listening) { readerListeningForTests = listening; }

void InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(GameAccessibleFactory);
        return true;
    }();
    (void)installed;
}

void AnnounceToScreenReader(QWidget& window, const QString& text, NoticeKind kind)
{
    if (!ReaderListens() || text.isEmpty())
        return;
    auto* notice = window.findChild<ScreenReaderNotice*>(QString(), Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new ScreenReaderNotice(&window);
        QAccessibleEvent created(notice, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&created);
    }
    notice->Add(text, kind);
}

void BoardCursorMoved(QWidget& ground, int row, int col)
{
    if (!ReaderListens() || !IsOnBoard(row, col))
        return;
    BoardAccessible* board = BoardOf(ground);
    if (!board || !board->TakesPresses())
        return;
    board->Refresh(); // the name it is about to read must be the board's
    QAccessibleEvent focus(&ground, QAccessible::Focus);
    focus.setChild(CellIndex(row, col));
    QAccessible::updateAccessibility(&focus);
}

void CursorCellTakesFocus(QWidget& ground)
{
    if (!kCursorCellHoldsTheBoardsFocus || !ReaderListens())
        return;
    BoardAccessible* board = BoardOf(ground);
    if (!board || !Program.Board)
        return;
    board->Refresh(); // the name it is about to read must be the board's
    const Cell cursor = board->Ground()->Shown().cursor;
    QAccessibleEvent focus(&ground, QAccessible::Focus);
    focus.setChild(CellIndex(cursor.row, cursor.col));
    QAccessible::updateAccessibility(&focus);
}

void TableCellFocused(QWidget& table, int index)
{
    if (!ReaderListens() || !table.hasFocus())
        return;
    QAccessibleEvent focus(&table, QAccessible::Focus);
    focus.setChild(index);
    QAccessible::updateAccessibility(&focus);
}

void BoardMayHaveChanged(QWidget& ground)
{
    if (!ReaderListens())
        return;
    BoardAccessible* board = BoardOf(ground);
    if (!board || std::exchange(board->refreshPending, true))
        return;
    // A step draws many cells: they are compared once, when the drawing is done.
    QTimer::singleShot(0, &ground, [g = &ground] {
        if (BoardAccessible* board = BoardOf(*g)) {
            board->refreshPending = false;
            board->Refresh();
        }
    });
}

void SendNoticesNow(QWidget& window)
{
    if (auto* notice = window.findChild<ScreenReaderNotice*>(QString(), Qt::FindDirectChildrenOnly))
        notice->Send();
}

void SpeakEndBox(QMessageBox& box, const QString& end)
{
    if (!ReaderListens() || end.isEmpty())
        return;
    // The title is the program's name, which speech reads in English.
    box.setAccessibleName(QString::fromStdString(spoken::GameOverTitle()));
    if (auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        text->setAccessibleName(end);
    for (QAbstractButton* button : box.buttons())
        if (box.buttonRole(button) == QMessageBox::AcceptRole)
            button->setAccessibleName(QString::fromUtf8("确定"));
    // Orca reads the box as it shows; a Windows reader is also told, with a notification that is
    // never dropped.
    if (QWidget* window = box.parentWidget())
        RaiseUiaNotification(*window, NoticeKind::End, box.accessibleName() + QString::fromUtf8("，") + end);
}

}  // namespace tavimo
