// The game's built-in pictures, decoded when asked for from the PNG bytes the art generator compiled in.
#include "ui/drawing/artwork.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QIconEngine>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "assets/board_art.h"
#include "assets/built_in_art.h"
#include "assets/picture_table.h"

namespace tavimo {

namespace {

using art::kPictures;

// Compiled-in PNG bytes as an image. The format is known, so Qt is told not to ask its image
// plugins: asking loads every one of them (and the libraries they need) at start.
QImage Decode(const art::BuiltInPicture& p)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(p.png), static_cast<qsizetype>(p.size));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The compiled-in picture called exactly `name` (as the table spells it, or "toolbar0@2x"), or null.
const art::BuiltInPicture* BuiltIn(std::string_view name)
{
    for (int i = 0; i < art::kBuiltInPictureCount; ++i)
        if (name == art::kBuiltInPictures[i].name)
            return &art::kBuiltInPictures[i];
    return nullptr;
}

// The picture called `name` if it is one for `use`, else a null image. Made at
// each call and not kept: each is wanted once or twice (the board picture and
// the icons at start, the others when a game is first drawn), and keeping them
// all would hold a second copy of each for the whole game. Pictures with no
// source file are drawn by their generator, the same pixels as the stored PNG
// and quicker than decoding it.
QImage Find(std::string_view name, art::Use use)
{
    const int index = art::PictureIndex(name);
    if (index < 0)
        return {};
    const art::Picture& picture = kPictures[static_cast<std::size_t>(index)];
    if (picture.use != use)
        return {};
    if (picture.source.empty())
        return art::Generated(picture.name, QSize(picture.width, picture.height));
    const art::BuiltInPicture* stored = BuiltIn(picture.name);
    return stored ? Decode(*stored) : QImage();
}

// A picture for screens that scale ("toolbar0@2x"), decoded when first asked for:
// a screen at ratio 1 never decodes one.
QImage Larger(const std::string& name)
{
    static QMutex lock;
    static std::map<std::string, QImage> decoded;
    const QMutexLocker locked(&lock);
    const auto found = decoded.find(name);
    if (found != decoded.end())
        return found->second;
    const art::BuiltInPicture* stored = BuiltIn(name);
    const QImage image = stored ? Decode(*stored) : QImage();
    return decoded.emplace(name, image.convertToFormat(QImage::Format_ARGB32)).first->second;
}

// The picture `name` for `size` device pixels: the stored one, or its 2x or 3x version, the
// smallest that is large enough (else the largest), scaled smoothly only when no size fits.
QPixmap ForDeviceSize(const std::string& name, const QImage& stored, QSize size)
{
    QImage best = stored;
    for (int scale : art::kToolbarScales) {
        if (best.width() >= size.width() && best.height() >= size.height())
            break;
        const QImage image = Larger(name + "@" + std::to_string(scale) + "x");
        if (!image.isNull())
            best = image;
    }
    if (best.isNull() || best.size() == size)
        return QPixmap::fromImage(best);
    return QPixmap::fromImage(best.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The application icon's own picture or one of the sizes drawn for the desktop.
bool OfTheIcon(const art::Picture& p) { return p.use == art::Use::Icon || p.use == art::Use::IconSize; }

// The icon's picture for `size` device pixels: of the 32-pixel picture and the sizes drawn for
// the desktop, the smallest that is large enough (else the largest), scaled smoothly only when
// no size fits.
QImage MainIconImage(QSize size)
{
    const art::Picture* pick = nullptr;
    for (const art::Picture& p : kPictures) {
        if (!OfTheIcon(p))
            continue;
        const bool fits = p.width >= size.width(), pickFits = pick && pick->width >= size.width();
        if (!pick || (fits && (!pickFits || p.width < pick->width)) || (!fits && !pickFits && p.width > pick->width))
            pick = &p;
    }
    QImage best = pick ? Find(pick->name, pick->use) : QImage();
    if (!best.isNull() && best.size() != size)
        best = best.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return best.convertToFormat(QImage::Format_ARGB32);
}

// An icon whose pictures are made when Qt asks for a size, in device pixels (the logical size
// times the screen's ratio).
class MadeIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        QPixmap pixmap = PixmapForSize(size);
        if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        return pixmap;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap pm = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        pm.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pm);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QList<QSize> sizes = availableSizes(mode, state);
        return sizes.isEmpty() ? QSize() : sizes.back().scaled(size, Qt::KeepAspectRatio).boundedTo(size);
    }

protected:
    // The picture for `size` device pixels, before any mode changes it.
    virtual QPixmap PixmapForSize(QSize size) const = 0;
};

// A toolbar image that reaches for its larger versions only on screens that scale.
class ToolbarIconEngine final : public MadeIconEngine {
public:
    ToolbarIconEngine(std::string name, QImage stored) : name_(std::move(name)), stored_(std::move(stored)) {}

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {stored_.size()}; }
    QIconEngine* clone() const override { return new ToolbarIconEngine(name_, stored_); }
    QString key() const override { return QStringLiteral("tavimo-toolbar"); }

private:
    QPixmap PixmapForSize(QSize size) const override { return ForDeviceSize(name_, stored_, size); }

    std::string name_;
    QImage stored_;
};

// The application icon at every size it is drawn for, decoded only while a size is asked for:
// the window system takes a copy of each as the window appears, and the game keeps none.
class MainIconEngine final : public MadeIconEngine {
public:
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const art::Picture& p : kPictures)
            if (OfTheIcon(p))
                sizes.append(QSize(p.width, p.height));
        std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        return sizes;
    }
    QIconEngine* clone() const override { return new MainIconEngine; }
    QString key() const override { return QStringLiteral("tavimo-main-icon"); }

private:
    QPixmap PixmapForSize(QSize size) const override { return QPixmap::fromImage(MainIconImage(size)); }
};

}  // namespace

QImage StoredPicture(std::string_view name, QImage::Format format)
{
    // Board pictures are 24-bit bitmaps; the transparent ones carry their key colour, not alpha.
    return Find(name, art::Use::Board).convertToFormat(format);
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
    return QIcon(new MainIconEngine);
}

QIcon ToolbarIcon(int index)
{
    const std::string name = "toolbar" + std::to_string(index);
    const QImage image = Find(name, art::Use::Toolbar);
    if (image.isNull())
        return {};
    return QIcon(new ToolbarIconEngine(name, image.convertToFormat(QImage::Format_ARGB32)));
}

QPixmap MainIconPixmap(qreal ratio)
{
    if (!(ratio > 1))
        return MainIconPixmap();
    const art::Picture& icon = kPictures[static_cast<std::size_t>(art::PictureIndex("mainicon"))];
    QPixmap pixmap = QPixmap::fromImage(MainIconImage((QSizeF(icon.width, icon.height) * ratio).toSize()));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace tavimo
