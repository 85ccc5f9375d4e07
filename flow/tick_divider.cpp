// Tick dividers and the actions they fire.
#include "flow/tick_divider.h"

#include <cmath>

#include "flow/game_flow.h"
#include "flow/game_outlet.h"

namespace tavimo {

void usertime::Init(double seconds)
{
    // nearbyint follows the default rounding mode, round-half-to-even.
    period = static_cast<int>(std::nearbyint(seconds * 10));
    count = 0;
}

void usertime::Tick()
{
    ++count;
    if (count > period) {
        count = 0;
        Fire();
    }
}

void downtimer::Fire() { GameStep(); }

void mptimer::Fire() { Outlet.PlayMusic(); }

}  // namespace tavimo
