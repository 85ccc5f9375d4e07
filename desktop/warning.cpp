// Warnings on standard error, in one voice.
#include "desktop/warning.h"

#include <QtGlobal>

namespace tavimo {

// Through Qt's message handler, which writes it to standard error at once: a test or a
// desktop session that installs its own handler sees the game's warnings like Qt's.
void Warn(std::string_view line)
{
    qWarning("tavimo: %.*s", static_cast<int>(line.size()), line.data());
}

void WarnOnce(bool& warned, std::string_view line)
{
    if (warned)
        return;
    warned = true;
    Warn(line);
}

}  // namespace tavimo
