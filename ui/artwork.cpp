// The game's built-in pictures, decoded once from the PNG bytes the art generator compiled in.
#include "ui/artwork.h"

#include <QString>
#include <map>

#include "assets/built_in_art.h"

namespace tavimo {

namespace {

// Every built-in picture by lower-case name, decoded on first use.
const std::map<QString, QImage>& Decoded()
{
    static const std::map<QString, QImage> pictures = [] {
        std::map<QString, QImage> m;
        for (int i = 0; i < art::kBuiltInPictureCount; ++i) {
            const art::BuiltInPicture& p = art::kBuiltInPictures[i];
            QImage img;
            img.loadFromData(p.png, static_cast<int>(p.size), "PNG");
            m.emplace(QString::fromLatin1(p.name), img);
        }
        return m;
    }();
    return pictures;
}

QImage Find(const QString& lowerName)
{
    const auto& m = Decoded();
    const auto it = m.find(lowerName);
    return it == m.end() ? QImage() : it->second;
}

bool IsBoardPicture(const QString& n)
{
    static const char* const names[] = {"ground", "bmp1", "bmp2", "bmp3", "bmp4", "bmp5",
                                        "bmp6",   "yellow", "green", "frame", "face"};
    for (const char* name : names)
        if (n == QLatin1String(name))
            return true;
    return false;
}

}  // namespace

QImage StoredPicture(std::string_view name)
{
    const QString n = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toLower();
    if (!IsBoardPicture(n))
        return {};
    // Board pictures are 24-bit bitmaps; the transparent ones carry their key colour, not alpha.
    return Find(n).convertToFormat(QImage::Format_RGB888);
}

QPixmap ToolbarImage(int index)
{
    if (index < 0 || index > 5)
        return {};
    return QPixmap::fromImage(Find(QStringLiteral("toolbar%1").arg(index)).convertToFormat(QImage::Format_ARGB32));
}

QPixmap MainIconPixmap()
{
    return QPixmap::fromImage(Find(QStringLiteral("mainicon")).convertToFormat(QImage::Format_ARGB32));
}

QIcon MainIcon() { return QIcon(MainIconPixmap()); }

}  // namespace tavimo
