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

#ifdef TAVIMO_LARGE_VECTOR_PICTURES
// For a Qt without its SVG image plugin (the Windows libraries made here have none): the same
// pictures rendered by the build TAVIMO_LARGE_VECTOR_PICTURES times as large, as PNG bytes, to
// be scaled down to the size a screen needs.
extern const BuiltInPicture kLargeVectorPictures[];
extern const int kLargeVectorPictureCount;
#endif

}  // namespace tavimo::art
