// The hooks the windows call: cheap checks that do nothing unless a screen reader listens.
#include "ui/accessibility/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "flow/spoken_texts.h"
#include "ui/accessibility/board_accessible.h"
#include "ui/accessibility/screen_reader_notice.h"
#include "ui/accessibility/window_accessible.h"

namespace tavimo {

namespace {


BoardAccessible* BoardOf(QWidget& ground)
{
    return dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&ground));
}

}  // namespace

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
    if (!QAccessible::isActive() || text.isEmpty())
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
    if (!QAccessible::isActive() || !IsOnBoard(row, col))
        return;
    BoardAccessible* board = BoardOf(ground);
    if (!board || !board->TakesPresses())
        return;
    board->Refresh(); // the name it is about to read must be the board's
    QAccessibleEvent focus(&ground, QAccessible::Focus);
    focus.setChild(CellIndex(row, col));
    QAccessible::updateAccessibility(&focus);
}

void TableCellFocused(QWidget& table, int index)
{
    if (!QAccessible::isActive() || !table.hasFocus())
        return;
    QAccessibleEvent focus(&table, QAccessible::Focus);
    focus.setChild(index);
    QAccessible::updateAccessibility(&focus);
}

void BoardMayHaveChanged(QWidget& ground)
{
    if (!QAccessible::isActive())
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
    if (!QAccessible::isActive() || end.isEmpty())
        return;
    // The title is the program's name, which speech reads in English.
    box.setAccessibleName(QString::fromStdString(spoken::GameOverTitle()));
    if (auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        text->setAccessibleName(end);
    for (QAbstractButton* button : box.buttons())
        if (box.buttonRole(button) == QMessageBox::AcceptRole)
            button->setAccessibleName(QString::fromUtf8("确定"));
}

}  // namespace tavimo
