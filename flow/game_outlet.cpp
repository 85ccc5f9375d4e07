// The program's one game outlet.
#include "flow/game_outlet.h"

namespace tavimo {

GameOutlet Outlet;

}  // namespace tavimo
