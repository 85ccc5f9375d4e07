// Outside a browser the program's exit is the end of the game.
#include "app/platform/page_end.h"

namespace tavimo {

void EndOnPage(const QString&) {}

}  // namespace tavimo
