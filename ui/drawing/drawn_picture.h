// Board pictures at device resolution, for screens whose device pixel ratio is above 1.
#pragma once
#include <QImage>
#include <QSize>
#include <string_view>

namespace tavimo {

// Board picture `name` ("ground", "yellow", "green", "frame", "face", "bmp1".."bmp6", any case)
// drawn `size` device pixels large from its generator or its vector source, as a 32-bit picture
// keyed like the stored one: where the stored picture is transparent, so is the bottom-left
// colour of this one, and no other pixel has it. Null for an unknown name or an empty size.
QImage DrawnPicture(std::string_view name, QSize size);

}  // namespace tavimo
