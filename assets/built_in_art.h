// The built-in pictures as the art generator writes them: PNG bytes by name.
#pragma once
#include <cstddef>

namespace tavimo::art {

struct BuiltInPicture {
    const char* name;           // "ground", "bmp1".."bmp6", "toolbar0".."toolbar5", "mainicon", ...
    const unsigned char* png;
    std::size_t size;
};

extern const BuiltInPicture kBuiltInPictures[];
extern const int kBuiltInPictureCount;

}  // namespace tavimo::art
