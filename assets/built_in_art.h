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

// SVG text of the pictures the game draws anew on screens that scale: "bmp1".."bmp6", "face".
struct VectorSource {
    const char* name;
    const unsigned char* svg;
    std::size_t size;
};

extern const VectorSource kVectorSources[];
extern const int kVectorSourceCount;

}  // namespace tavimo::art
