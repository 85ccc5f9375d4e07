// What the game says to a screen reader: one notification object of the main window.
#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <utility>

#include "flow/narration.h"

namespace tavimo {

// Made by the first announcement (so only while a screen reader listens) as a
// child of the main window, and shown to assistive technology as the window's
// notification. Texts added in one turn of the event loop are sent together,
// what the board came to rest with first. A newer notice replaces an older one
// still waiting of its sort, as a live region's new text replaces its old one:
// a game's start and a press's outcome are one sort, the hint another, the
// board at rest a third; the others always add. Each notice is also raised, in the order sent,
// as a UI Automation notification (ui/accessibility/windows_notifications.h).
class ScreenReaderNotice final : public QObject {
    Q_OBJECT
public:
    explicit ScreenReaderNotice(QObject* window);

    // The last text sent.
    QString Text() const { return text_; }
    void Add(const QString& text, NoticeKind kind = NoticeKind::Other);
    // Sends what waits now, before what the caller does next is told (a focus change).
    void Send();

private:
    QString text_;
    QList<std::pair<NoticeKind, QString>> pending_;
};

}  // namespace tavimo
