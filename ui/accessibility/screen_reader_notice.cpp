// The screen reader notice: gathers the texts of one event-loop turn and sends them as one.
#include "ui/accessibility/screen_reader_notice.h"

#include <QAccessible>
#include <QTimer>

namespace tavimo {

ScreenReaderNotice::ScreenReaderNotice(QObject* window) : QObject(window)
{
    setObjectName("ScreenReaderNotice");
}

void ScreenReaderNotice::Add(const QString& text)
{
    if (pending_.isEmpty())
        QTimer::singleShot(0, this, &ScreenReaderNotice::Send);
    else
        pending_ += QLatin1Char(' ');
    pending_ += text;
}

void ScreenReaderNotice::Send()
{
    text_ = pending_;
    pending_.clear();
    // A new name, and the notice shown again: screen readers speak a notification as it shows.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace tavimo
