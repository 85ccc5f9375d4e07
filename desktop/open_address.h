// Hand-over of addresses to the desktop (browser, mail program), replaceable in tests.
#pragma once
#include <QUrl>
#include <functional>

namespace tavimo {

// Asks the desktop to open `url` with its default handler; true if it accepted.
// Defaults to QDesktopServices::openUrl; tests put a recorder in its place.
// On Linux "accepted" only means that the opener could be started.
extern std::function<bool(const QUrl&)> OpenWithDesktop;

// Asks the desktop to open `url`, and tells `answer` whether it did, without
// waiting: on Linux and the other freedesktop systems the answer is
// xdg-open's exit status (0: opened; "no method available" and every other
// failure: not), delivered by the event loop once xdg-open has ended, with its
// messages discarded as a shell's would be. Elsewhere, or with no xdg-open on
// the PATH, OpenWithDesktop's answer comes at once, from inside the call.
// Tests put a stand-in in its place.
using DesktopAnswer = std::function<void(bool opened)>;
extern std::function<void(const QUrl&, DesktopAnswer)> AskDesktopToOpen;

}  // namespace tavimo
