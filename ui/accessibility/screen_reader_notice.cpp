// The screen reader notice: gathers the texts of one event-loop turn and sends them as one.
#include "ui/accessibility/screen_reader_notice.h"

#include <QAccessible>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "ui/accessibility/windows_notifications.h"

namespace tavimo {

namespace {

// Which notices replace one another while waiting; 0: none, it always adds.
int SortOf(NoticeKind kind)
{
    switch (kind) {
    case NoticeKind::GameStart:
    case NoticeKind::Move: return 1;
    case NoticeKind::Hint: return 2;
    case NoticeKind::Rest: return 3;
    case NoticeKind::Other:
    case NoticeKind::Stuck:
    case NoticeKind::Pause:
    case NoticeKind::End: break;
    }
    return 0;
}

}  // namespace

ScreenReaderNotice::ScreenReaderNotice(QObject* window) : QObject(window)
{
    setObjectName("ScreenReaderNotice");
}

void ScreenReaderNotice::Add(const QString& text, NoticeKind kind)
{
    if (pending_.isEmpty())
        QTimer::singleShot(0, this, &ScreenReaderNotice::Send);
    if (const int sort = SortOf(kind))
        pending_.removeIf([sort](const auto& notice) { return SortOf(notice.first) == sort; });
    if (kind == NoticeKind::Rest)
        pending_.prepend({kind, text}); // the move's outcome, before what follows from it
    else
        pending_.append({kind, text});
}

void ScreenReaderNotice::Send()
{
    if (pending_.isEmpty())
        return; // sent already
    QStringList texts;
    const auto notices = std::exchange(pending_, {});
    for (const auto& notice : notices)
        texts << notice.second;
    text_ = texts.join(QLatin1Char(' '));
    // A new name, and the notice shown again: screen readers speak a notification as it shows.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    // A Windows reader hears each notice as a notification of its own, in the same order.
    if (auto* window = qobject_cast<QWidget*>(parent()))
        for (const auto& [kind, text] : notices)
            RaiseUiaNotification(*window, kind, text);
}

}  // namespace tavimo
