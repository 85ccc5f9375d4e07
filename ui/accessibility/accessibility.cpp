// The hooks the windows call: cheap checks that do nothing unless a screen reader listens.
#include "ui/accessibility/accessibility.h"

#include <QAccessible>
#include <QTimer>
#include <QWidget>

#include "desktop/best_times.h"
#include "ui/accessibility/board_accessible.h"
#include "ui/accessibility/screen_reader_notice.h"
#include "ui/accessibility/window_accessible.h"

namespace tavimo {

namespace {

// Set on the board picture while a refresh waits for the event loop.
constexpr char kRefreshPending[] = "tavimoAccessibleRefreshPending";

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

void AnnounceToScreenReader(QWidget& window, const QString& text)
{
    if (!QAccessible::isActive() || text.isEmpty())
        return;
    auto* notice = window.findChild<ScreenReaderNotice*>(QString(), Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new ScreenReaderNotice(&window);
        QAccessibleEvent created(notice, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&created);
    }
    notice->Add(text);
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

void BoardMayHaveChanged(QWidget& ground)
{
    if (!QAccessible::isActive() || ground.property(kRefreshPending).toBool())
        return;
    // A step draws many cells: they are compared once, when the drawing is done.
    ground.setProperty(kRefreshPending, true);
    QTimer::singleShot(0, &ground, [g = &ground] {
        g->setProperty(kRefreshPending, false);
        if (BoardAccessible* board = BoardOf(*g))
            board->Refresh();
    });
}

void AnnouncePress(QWidget& window, Press press)
{
    if (press == Press::Refused)
        AnnounceToScreenReader(window, QString::fromUtf8("不能交换：没有连成三个"));
}

void AnnounceIfNewBest(QWidget& window, BestTimes& records, std::optional<std::uint32_t> seed, int seconds)
{
    if (!QAccessible::isActive())
        return;
    const std::optional<int> bestBefore = records.Best(seed);
    if (!bestBefore || seconds < *bestBefore)
        AnnounceToScreenReader(window, QString::fromUtf8("新的最佳时间：%1秒！").arg(seconds));
}

void AnnounceProgress(QWidget& window, int progress)
{
    if (!QAccessible::isActive())
        return;
    // Kept on the window: a new game starts again from 0.
    constexpr char kTold[] = "tavimoProgressTold";
    const int told = window.property(kTold).toInt();
    window.setProperty(kTold, progress);
    if (progress > told)
        AnnounceToScreenReader(window, QString::fromUtf8("消除！您的进度是: %1%").arg(progress));
}

}  // namespace tavimo
