// Whether any platform Qt will try can start, asked before Qt is: when none can, Qt ends the
// program with abort() and a hint to reinstall it.
#pragma once
#include <QByteArray>
#include <QString>

#include <vector>

namespace tavimo {

struct CommandLine;

// Checks as it is made, choosing as Qt 6 chooses: -platform, else QT_QPA_PLATFORM, else Wayland
// then X11 where WAYLAND_DISPLAY is set or XDG_SESSION_TYPE is "wayland", else X11. A connection
// the check opened stays open until it is destroyed, which should be after the application object
// has opened its own: an X server with no other client (Xvfb) resets when the last one leaves,
// and would keep Qt waiting meanwhile.
class DisplayCheck {
public:
    explicit DisplayCheck(const CommandLine& commandLine);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // Empty when Qt can start; otherwise one line (without "tavimo: ") saying why not.
    const QString& Problem() const { return problem_; }
    // With a problem: 2 when -platform names only platforms this Qt does not have, else 1.
    int ExitCode() const { return exitCode_; }
    // The platforms Qt should try instead of its own list, which holds some that cannot start
    // (Qt would warn about each before it moved on); empty when Qt's own list stands.
    const QString& PlatformsForQt() const { return platformsForQt_; }
    // The names of the platforms Qt is going to try, for a message ("wayland, xcb").
    const QString& PlatformNames() const { return platformNames_; }
    // With a problem: says it in one line and gives the exit code.
    int Refuse() const;

private:
    QString problem_;
    int exitCode_ = 0;
    QString platformsForQt_;
    QString platformNames_;
    void* connection_ = nullptr; // the X connection, when one was opened
};

// The arguments the application object is made with: the program's own, after a -name of the
// game's (X11's instance name of the window class, the game's whatever the program file is
// called; a -name of the player's comes later and wins); then, when the check chose the
// platforms, a -platform of our own after the player's (Qt reads the last one). Lives as long as
// the application object, which keeps the count and the texts.
class QtArguments {
public:
    QtArguments(int argc, char** argv, const DisplayCheck& display);
    QtArguments(const QtArguments&) = delete;
    QtArguments& operator=(const QtArguments&) = delete;
    int& Count() { return count_; }
    char** Values() { return values_.data(); }

private:
    char option_[10] = "-platform";
    QByteArray platforms_;
    char nameOption_[6] = "-name";
    QByteArray name_;
    std::vector<char*> values_;
    int count_ = 0;
};

}  // namespace tavimo
