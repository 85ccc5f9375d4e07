// What the game says to a screen reader: one notification object of the main window.
#pragma once
#include <QObject>
#include <QString>

namespace tavimo {

// Made by the first announcement (so only while a screen reader listens) as a
// child of the main window, and shown to assistive technology as the window's
// notification. Texts added in one turn of the event loop are sent together.
class ScreenReaderNotice final : public QObject {
    Q_OBJECT
public:
    explicit ScreenReaderNotice(QObject* window);

    // The last text sent.
    QString Text() const { return text_; }
    void Add(const QString& text);

private:
    void Send();

    QString text_;
    QString pending_;
};

}  // namespace tavimo
