// Outside a browser: the folders are on disk, where what is written lasts as it is, and no address.
#include "desktop/browser_page.h"

namespace tavimo {

void WriteLasting(const QString&, std::function<void()> write) { write(); }

QStringList AddressArguments() { return {}; }

}  // namespace tavimo
