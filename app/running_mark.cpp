// The running game's named mutex on Windows.
#include "app/running_mark.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace tavimo {

void MarkRunning()
{
#ifdef _WIN32
    // Never closed: the handle goes with the process. A second game opens the same mutex, which is
    // as good; only a name that cannot be made at all falls back to the session's namespace.
    if (!CreateMutexW(nullptr, FALSE, kRunningMarkGlobal))
        CreateMutexW(nullptr, FALSE, kRunningMarkLocal);
#endif
}

}  // namespace tavimo
