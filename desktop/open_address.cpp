// The default hand-over of addresses to the desktop.
#include "desktop/open_address.h"

#include <QDesktopServices>

namespace tavimo {

std::function<bool(const QUrl&)> OpenWithDesktop = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
};

}  // namespace tavimo
