// Board pictures at device resolution: the generators for the ground, tiles and frame, and the
// animals and the face rendered from their SVG sources.
#include "ui/drawing/drawn_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QString>
#include <cstdint>
#include <cstdio>

#include "assets/board_art.h"
#include "assets/built_in_art.h"
#include "assets/picture_table.h"
#include "desktop/warning.h"
#include "ui/drawing/artwork.h"

namespace tavimo {

namespace {

QByteArray VectorSource(std::string_view name)
{
    for (int i = 0; i < art::kVectorSourceCount; ++i)
        if (name == art::kVectorSources[i].name)
            return QByteArray::fromRawData(reinterpret_cast<const char*>(art::kVectorSources[i].svg),
                                           static_cast<qsizetype>(art::kVectorSources[i].size));
    return {};
}

#ifdef TAVIMO_LARGE_VECTOR_PICTURES
// The picture as the build rendered it large, scaled down to `size`; none if there is none.
QImage LargeVector(std::string_view name, QSize size)
{
    for (int i = 0; i < art::kLargeVectorPictureCount; ++i)
        if (name == art::kLargeVectorPictures[i].name) {
            QImage large;
            if (!large.loadFromData(art::kLargeVectorPictures[i].png, static_cast<int>(art::kLargeVectorPictures[i].size), "PNG"))
                return {};
            return large.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    return {};
}
#endif

// Read through Qt's SVG image plugin: it is loaded only here, so a screen at ratio 1 never pays for it.
QImage RenderVector(std::string_view name, QSize size)
{
    QByteArray svg = VectorSource(name);
    QBuffer buffer(&svg);
    QImageReader reader(&buffer, "svg");
    reader.setScaledSize(size);
    QImage image = reader.read();
#ifdef TAVIMO_LARGE_VECTOR_PICTURES
    if (image.isNull())
        image = LargeVector(name, size); // no SVG plugin in this Qt
#endif
    return image;
}

}  // namespace

QImage DrawnPicture(std::string_view name, QSize size)
{
    const art::Picture* picture = art::FindBoardPicture(name);
    if (!picture || size.isEmpty() || size.width() > 1 << 15 || size.height() > 1 << 15)
        return {};
    if (picture->scalable.empty())
        return art::Generated(picture->name, size);
    const QImage layer = RenderVector(picture->name, size);
    if (layer.size() != size) {
        static bool told = false;
        WarnOnce(told, "cannot render the SVG pictures (Qt's SVG image plugin missing?); "
                       "the board is drawn enlarged instead");
        return StoredPicture(name).scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .convertToFormat(QImage::Format_RGB32);
    }
    // Keyed as at 1x: a picture drawn as pixels (the face) leaves every pixel of its key colour
    // undrawn, its white teeth too; one drawn from SVG leaves only its background undrawn.
    const bool keyInside = !picture->source.ends_with(".svg");
    return art::SnapToKey(layer, art::Opaque(picture->key), keyInside);
}

}  // namespace tavimo
