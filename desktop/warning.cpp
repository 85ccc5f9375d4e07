// Warnings on standard error, in one voice.
#include "desktop/warning.h"

#include <cstdio>

namespace tavimo {

void Warn(std::string_view line)
{
    std::fprintf(stderr, "tavimo: %.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}

void WarnOnce(bool& warned, std::string_view line)
{
    if (warned)
        return;
    warned = true;
    Warn(line);
}

}  // namespace tavimo
