// Fuzz targets' shared helper: a broken property stops the run with a message, as a crash does.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tavimo::fuzz {

// Aborts with `what` when `property` does not hold: libFuzzer keeps the input that broke it.
inline void Require(bool property, const std::string& what)
{
    if (property)
        return;
    std::fprintf(stderr, "broken property: %s\n", what.c_str());
    std::abort();
}

}  // namespace tavimo::fuzz
