// What the game says to a screen reader: one notification object of the main window.
#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <utility>

namespace tavimo {

// What a notice is about. A newer notice of Press, Hint or Rest replaces an older one of that
// kind that is still waiting, as a live region's new text replaces its old one; the others
// always add. Pause is the pause and the game going on; End is the end's box.
enum class NoticeKind { Other, Press, Hint, Rest, Pause, Stuck, End };

// Made by the first announcement (so only while a screen reader listens) as a
// child of the main window, and shown to assistive technology as the window's
// notification. Texts added in one turn of the event loop are sent together,
// what the board came to rest with first; each is also raised, in that order, as a UI
// Automation notification (ui/accessibility/windows_notifications.h).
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
