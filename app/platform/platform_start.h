// Qt's platform start under watch: a platform that fails in a way the display check cannot foresee
// ends the program with one line and exit code 1, not with Qt's abort.
#pragma once
#include <QString>

namespace tavimo {

// While it lives, Qt's messages are held back, and a fatal one (Qt's "no platform could be
// initialized", or a platform's own) ends the program at once with one line instead of the
// messages held and the abort. Made just before the application object, finished (or destroyed)
// right after it and the check for a screen: the messages held then go out as Qt wrote them.
class PlatformStartWatch {
public:
    // `platforms`: the names of the platforms Qt will try, for that line.
    explicit PlatformStartWatch(const QString& platforms);
    ~PlatformStartWatch() { Finish(true); }
    PlatformStartWatch(const PlatformStartWatch&) = delete;
    PlatformStartWatch& operator=(const PlatformStartWatch&) = delete;
    // Ends the watch; the messages held go out when `replay`, and are dropped otherwise (the
    // caller says in one line why the game cannot start).
    void Finish(bool replay);
    // Once the application object exists: finishes the watch, and says in one line why the game
    // cannot start when the platform has no screen (ScreenProblem). True when it has one.
    bool FinishWithScreen();

private:
    bool watching_ = true;
};

// Once the application object exists: empty when its platform has a screen to show the window
// on; otherwise why not (a framebuffer platform without a framebuffer starts, but has none, and
// Qt would abort as the window is made).
QString ScreenProblem();

}  // namespace tavimo
