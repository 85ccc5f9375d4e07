// Hand-over of addresses to the desktop (browser, mail program), replaceable in tests.
#pragma once
#include <QUrl>
#include <functional>

namespace tavimo {

// Asks the desktop to open `url` with its default handler; true if it accepted.
// Defaults to QDesktopServices::openUrl; tests put a recorder in its place.
extern std::function<bool(const QUrl&)> OpenWithDesktop;

}  // namespace tavimo
