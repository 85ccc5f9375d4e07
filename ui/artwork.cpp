// The game's built-in pictures, decoded when asked for from the PNG bytes the art generator compiled in.
#include "ui/artwork.h"

#include <string>

#include "assets/built_in_art.h"
#include "assets/picture_table.h"

namespace tavimo {

namespace {

using art::kPictures;

// The picture called `name` if it is one for `use`, else a null image. Decoded
// from its compiled-in bytes at each call and not kept: each is wanted once or
// twice (the board picture and the icons at start, the others when a game is
// first drawn), and keeping them all would hold a second copy of each for the
// whole game.
QImage Find(std::string_view name, art::Use use)
{
    const int index = art::PictureIndex(name);
    if (index < 0 || kPictures[static_cast<std::size_t>(index)].use != use)
        return {};
    for (int i = 0; i < art::kBuiltInPictureCount; ++i) {
        const art::BuiltInPicture& p = art::kBuiltInPictures[i];
        if (art::PictureIndex(p.name) == index) {
            QImage image;
            image.loadFromData(p.png, static_cast<int>(p.size), "PNG");
            return image;
        }
    }
    return {};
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
