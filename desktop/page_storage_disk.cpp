// The desktop's folders are on disk: what is written there lasts as it is.
#include "desktop/page_storage.h"

namespace tavimo {

void WriteLasting(const QString&, std::function<void()> write) { write(); }

}  // namespace tavimo
