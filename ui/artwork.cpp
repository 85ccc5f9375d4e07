// The game's built-in pictures, decoded once from the PNG bytes the art generator compiled in.
#include "ui/artwork.h"

#include <array>
#include <string>

#include "assets/built_in_art.h"
#include "assets/picture_table.h"

namespace tavimo {

namespace {

using art::kPictures;

// Every built-in picture in the order of the picture table, decoded on first use.
const std::array<QImage, kPictures.size()>& Decoded()
{
    static const std::array<QImage, kPictures.size()> pictures = [] {
        std::array<QImage, kPictures.size()> decoded;
        for (int i = 0; i < art::kBuiltInPictureCount; ++i) {
            const art::BuiltInPicture& p = art::kBuiltInPictures[i];
            const int index = art::PictureIndex(p.name);
            if (index >= 0)
                decoded[static_cast<std::size_t>(index)].loadFromData(p.png, static_cast<int>(p.size), "PNG");
        }
        return decoded;
    }();
    return pictures;
}

// The picture called `name` if it is one for `use`, else a null image.
QImage Find(std::string_view name, art::Use use)
{
    const int index = art::PictureIndex(name);
    if (index < 0 || kPictures[static_cast<std::size_t>(index)].use != use)
        return {};
    return Decoded()[static_cast<std::size_t>(index)];
}

}  // namespace

QImage StoredPicture(std::string_view name)
{
    // Board pictures are 24-bit bitmaps; the transparent ones carry their key colour, not alpha.
    return Find(name, art::Use::Board).convertToFormat(QImage::Format_RGB888);
}

QPixmap ToolbarImage(int index)
{
    const QImage image = Find("toolbar" + std::to_string(index), art::Use::Toolbar);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32));
}

QPixmap MainIconPixmap()
{
    return QPixmap::fromImage(Find("mainicon", art::Use::Icon).convertToFormat(QImage::Format_ARGB32));
}

QIcon MainIcon()
{
    QIcon icon(MainIconPixmap());
    // The same eyes drawn for each size the desktop may ask for.
    for (const art::Picture& p : kPictures)
        if (p.use == art::Use::IconSize)
            icon.addPixmap(QPixmap::fromImage(Find(p.name, art::Use::IconSize).convertToFormat(QImage::Format_ARGB32)));
    return icon;
}

}  // namespace tavimo
