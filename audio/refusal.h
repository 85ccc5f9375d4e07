// How the clip checks refuse a clip: the reason set in one line.
#pragma once
#include <string>
#include <utility>

namespace tavimo {

// Sets `why` and returns false, so that each check is one line.
inline bool Refuse(std::string& why, std::string text)
{
    why = std::move(text);
    return false;
}

}  // namespace tavimo
