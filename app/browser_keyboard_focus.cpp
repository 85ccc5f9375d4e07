// The keyboard after a dialog closes, in a browser page. Qt 6.4's browser platform moves the
// keyboard only when a window is pressed or shown: once a dialog is closed, its hidden window
// still has the keyboard, and every key is lost until the player clicks the game. Here the top
// window still shown gets the keyboard back as a window hides. Linked only into the browser's
// program (cmake/web_program.cmake).
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {

void GiveTheKeyboardBack()
{
    const QWindow* focus = QGuiApplication::focusWindow();
    if (focus && focus->isVisible())
        return;
    QWindow* target = QGuiApplication::modalWindow();
    if (!target) {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible() && window->type() != Qt::Popup && window->type() != Qt::ToolTip)
                target = window;  // the last made is the one on top
        }
    }
    if (target)
        target->requestActivate();
}

class KeyboardAfterHiding final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched->isWindowType())
            QTimer::singleShot(0, this, GiveTheKeyboardBack);  // once the hiding is done
        return false;
    }
};

void WatchTheKeyboard()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new KeyboardAfterHiding(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchTheKeyboard)
