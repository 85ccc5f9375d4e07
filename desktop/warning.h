// Warnings on standard error, in one voice: problems the game survives, said once.
#pragma once
#include <string_view>

namespace tavimo {

// Writes "tavimo: <line>" and a line break to standard error at once (UTF-8).
void Warn(std::string_view line);

// Warn, but only the first time for `warned`, which it then sets.
void WarnOnce(bool& warned, std::string_view line);

}  // namespace tavimo
