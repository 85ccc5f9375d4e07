// The Qt drawing surface: keyed, nearest-pixel-stretched pictures written straight into the board image.
#include "ui/drawing/qt_surface.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "assets/picture_table.h"
#include "board/cells.h"
#include "ui/drawing/artwork.h"
#include "ui/drawing/draw_log.h"
#include "ui/drawing/drawn_picture.h"

namespace tavimo {

namespace {

// The board picture called `name` (ignoring case) as its place in the picture table, or -1.
int PictureIndex(std::string_view name)
{
    const art::Picture* picture = art::FindBoardPicture(name);
    return picture ? static_cast<int>(picture - art::kPictures.data()) : -1;
}

const art::Picture& PictureAt(int index) { return art::kPictures[static_cast<std::size_t>(index)]; }

// Nearest source pixel for target pixel t of n, sampling at the pixel's centre.
int Nearest(int t, int n, int sourceSize)
{
    return static_cast<int>((2LL * t + 1) * sourceSize / (2LL * n));
}

// A picture keyed once: its colours and, per pixel, all-ones where drawn and zero where not.
struct Keyed {
    int w = 0, h = 0;
    bool opaque = true;
    std::vector<std::uint32_t> color;  // 0xffRRGGBB
    std::vector<std::uint32_t> mask;   // empty when opaque
};

Keyed KeyImage(const QImage& image, bool keyed)
{
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    Keyed k;
    k.w = src.width();
    k.h = src.height();
    k.opaque = !keyed;
    k.color.resize(static_cast<std::size_t>(k.w) * k.h);
    if (!k.opaque)
        k.mask.resize(k.color.size());
    const QRgb key = k.h > 0 ? src.pixel(0, k.h - 1) : 0;
    for (int y = 0; y < k.h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < k.w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * k.w + x;
            k.color[i] = row[x] | 0xff000000u;
            if (!k.opaque)
                k.mask[i] = row[x] == key ? 0u : 0xffffffffu;
        }
    }
    return k;
}

Keyed Stretch(const Keyed& src, int w, int h)
{
    if (src.w == w && src.h == h)
        return src;
    Keyed k;
    k.w = w;
    k.h = h;
    k.opaque = src.opaque;
    k.color.resize(static_cast<std::size_t>(w) * h);
    if (!k.opaque)
        k.mask.resize(k.color.size());
    for (int y = 0; y < h; ++y) {
        const std::size_t sy = static_cast<std::size_t>(Nearest(y, h, src.h)) * src.w;
        for (int x = 0; x < w; ++x) {
            const std::size_t s = sy + Nearest(x, w, src.w);
            const std::size_t d = static_cast<std::size_t>(y) * w + x;
            k.color[d] = src.color[s];
            if (!k.opaque)
                k.mask[d] = src.mask[s];
        }
    }
    return k;
}

// Beyond this many pixels a stretched copy is not kept: such a draw samples the source directly.
constexpr long long kMaxCachedPixels = 1 << 20;
constexpr std::size_t kMaxCachedSizes = 64;

}  // namespace

struct QtSurface::Impl {
    QImage& target;
    std::function<void(const QRect&)> changed;
    qreal ratio = 1;                                                // device pixels per picture pixel
    std::array<std::optional<Keyed>, art::kPictures.size()> keyed;  // at their own size, times the ratio
    std::map<std::tuple<int, int, int>, Keyed> stretched;           // (picture, w, h) in device pixels
    DrawLog log;

    // Device pixel edge of picture-pixel edge v, rounded to the nearest: neighbouring cells meet exactly.
    long long ToDevicePixels(long long v) const
    {
        return ratio == 1 ? v : static_cast<long long>(std::floor(static_cast<double>(v) * ratio + 0.5));
    }

    // The target's size in picture pixels.
    QSize Bounds() const { return target.deviceIndependentSize().toSize(); }

    // A picture keyed from its artwork for w x h device pixels: the stored picture at ratio 1
    // (stretched later), drawn anew at that size above.
    Keyed KeyedFromArtwork(int picture, int w, int h) const
    {
        const art::Picture& info = PictureAt(picture);
        if (ratio == 1)
            return KeyImage(StoredPicture(info.name, QImage::Format_RGB32), info.keyed);
        return KeyImage(DrawnPicture(info.name, QSize(w, h)), info.keyed);
    }

    // A picture keyed at its own size times the ratio, made once and kept.
    const Keyed& KeyedAtOwnSize(int picture)
    {
        auto& k = keyed[static_cast<std::size_t>(picture)];
        if (!k) {
            const art::Picture& info = PictureAt(picture);
            k = KeyedFromArtwork(picture, static_cast<int>(ToDevicePixels(info.width)),
                                 static_cast<int>(ToDevicePixels(info.height)));
        }
        return *k;
    }

    // A picture keyed at w x h device pixels, kept for the next draw at that size; null for a
    // size too large to keep.
    const Keyed* KeyedAtSize(int picture, int w, int h)
    {
        const Keyed& src = KeyedAtOwnSize(picture);
        if (src.w == w && src.h == h)
            return &src;
        if (static_cast<long long>(w) * h > kMaxCachedPixels)
            return nullptr;
        const auto key = std::make_tuple(picture, w, h);
        auto it = stretched.find(key);
        if (it == stretched.end()) {
            if (stretched.size() >= kMaxCachedSizes)
                stretched.clear();
            it = stretched.emplace(key, ratio == 1 ? Stretch(src, w, h) : KeyedFromArtwork(picture, w, h)).first;
        }
        return &it->second;
    }

    // Draws picture `index` into rectangle `r` of picture pixels; returns the device pixels changed.
    QRect Draw(int index, const Rect& r);

    // The device pixels of picture-pixel rectangle `r`, or an empty rectangle when it is empty
    // or reaches beyond what a QRect holds.
    QRect ToDevicePixels(const Rect& r) const;

    // Writes the part `clip` of the picture drawn into `full` straight into a 32-bit target:
    // rows of its copy at that size, or, with none, pixels picked from the keyed `source`.
    void WriteInto32Bits(const Keyed& source, const Keyed* sized, const QRect& full, const QRect& clip);

    // The same for a target of any other format, through QPainter.
    void PaintInto(const Keyed& source, const QRect& full, const QRect& clip);

    // The picture pixels that hold the device pixels `changed`.
    QRect ToPicturePixels(const QRect& changed) const;

    // Files the draw of picture `index` into `r` in the log.
    void Log(int index, const Rect& r)
    {
        const QSize bounds = Bounds();
        const QRect visible(QPoint(std::max(r.left, 0), std::max(r.top, 0)),
                            QPoint(std::min(r.right, bounds.width()) - 1, std::min(r.bottom, bounds.height()) - 1));
        if (r.right > r.left && r.bottom > r.top && !visible.isEmpty())
            log.Add(index, !PictureAt(index).keyed, r, visible, bounds);
    }
};

QtSurface::QtSurface(QImage& target, std::function<void(const QRect&)> changed)
    : impl_(std::make_unique<Impl>(Impl{target, std::move(changed), 1, {}, {}, {}}))
{
    if (!target.isNull() && target.devicePixelRatio() > 0)
        impl_->ratio = target.devicePixelRatio();
}

QtSurface::~QtSurface() = default;

QRect QtSurface::Impl::ToDevicePixels(const Rect& r) const
{
    const long long left = ToDevicePixels(r.left), top = ToDevicePixels(r.top);
    const long long w = ToDevicePixels(r.right) - left;
    const long long h = ToDevicePixels(r.bottom) - top;
    if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX || left < INT32_MIN || top < INT32_MIN ||
        left + w > INT32_MAX || top + h > INT32_MAX)
        return {};
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(w), static_cast<int>(h));
}

QRect QtSurface::Impl::Draw(int index, const Rect& r)
{
    const QRect full = ToDevicePixels(r);
    if (full.isEmpty() || target.isNull())
        return {};
    const QRect clip = full.intersected(target.rect());
    if (clip.isEmpty())
        return {};
    const Keyed& source = KeyedAtOwnSize(index);
    if (source.w == 0)
        return {};

    const Keyed* sized = KeyedAtSize(index, full.width(), full.height());
    const bool direct32 = target.format() == QImage::Format_RGB32 || target.format() == QImage::Format_ARGB32 ||
                          target.format() == QImage::Format_ARGB32_Premultiplied;
    if (direct32)
        WriteInto32Bits(source, sized, full, clip);
    else
        PaintInto(source, full, clip);
    return clip;
}

void QtSurface::Impl::WriteInto32Bits(const Keyed& source, const Keyed* sized, const QRect& full, const QRect& clip)
{
    const int dx0 = clip.left() - full.left();
    const int dy0 = clip.top() - full.top();
    const int n = clip.width();
    uchar* bits = target.bits();  // detaches a shared image before writing
    const qsizetype stride = target.bytesPerLine();
    for (int row = 0; row < clip.height(); ++row) {
        auto* dst = reinterpret_cast<std::uint32_t*>(bits + (clip.top() + row) * stride) + clip.left();
        if (sized) {
            const std::size_t at = static_cast<std::size_t>(dy0 + row) * sized->w + dx0;
            const std::uint32_t* col = sized->color.data() + at;
            if (sized->opaque) {
                std::memcpy(dst, col, static_cast<std::size_t>(n) * 4);
            } else {
                const std::uint32_t* m = sized->mask.data() + at;
                for (int x = 0; x < n; ++x)
                    dst[x] = (col[x] & m[x]) | (dst[x] & ~m[x]);
            }
        } else {
            // Too large to keep stretched: sample the keyed source pixel by pixel.
            const std::size_t sy = static_cast<std::size_t>(Nearest(dy0 + row, full.height(), source.h)) * source.w;
            for (int x = 0; x < n; ++x) {
                const std::size_t s = sy + Nearest(dx0 + x, full.width(), source.w);
                if (source.opaque || source.mask[s])
                    dst[x] = source.color[s];
            }
        }
    }
}

void QtSurface::Impl::PaintInto(const Keyed& source, const QRect& full, const QRect& clip)
{
    // Let QPainter blend the keyed picture, alpha 0 or 255 only.
    QImage layer(clip.size(), QImage::Format_ARGB32);
    for (int y = 0; y < clip.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(layer.scanLine(y));
        const int sy = Nearest(clip.top() - full.top() + y, full.height(), source.h);
        for (int x = 0; x < clip.width(); ++x) {
            const std::size_t s = static_cast<std::size_t>(sy) * source.w +
                                  Nearest(clip.left() - full.left() + x, full.width(), source.w);
            out[x] = (source.opaque || source.mask[s]) ? source.color[s] : 0u;
        }
    }
    const qreal dpr = target.devicePixelRatio();
    target.setDevicePixelRatio(1);  // place the layer by device pixels
    {
        QPainter p(&target);
        p.drawImage(clip.topLeft(), layer);
    }
    target.setDevicePixelRatio(dpr);
}

QRect QtSurface::Impl::ToPicturePixels(const QRect& changed) const
{
    if (ratio == 1)
        return changed;
    const int x0 = static_cast<int>(std::floor(changed.left() / ratio));
    const int y0 = static_cast<int>(std::floor(changed.top() / ratio));
    const int x1 = static_cast<int>(std::ceil((changed.right() + 1) / ratio));
    const int y1 = static_cast<int>(std::ceil((changed.bottom() + 1) / ratio));
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

void QtSurface::StretchDraw(std::string_view picture, const Rect& r)
{
    const int index = PictureIndex(picture);
    if (index < 0)
        return;  // not one of ours: nothing to draw
    const QRect clip = impl_->Draw(index, r);
    if (clip.isEmpty())
        return;
    impl_->Log(index, r);
    if (impl_->changed)
        impl_->changed(impl_->ToPicturePixels(clip));
}

void QtSurface::Shows(std::string_view picture, const Rect& r)
{
    const int index = PictureIndex(picture);
    if (index >= 0)
        impl_->Log(index, r);
}

qreal QtSurface::DevicePixelRatio() const { return impl_->ratio; }

void QtSurface::SetDevicePixelRatio(qreal ratio)
{
    Impl& d = *impl_;
    if (!(ratio > 0) || ratio == d.ratio)
        return;
    const QSize bounds = d.Bounds();
    d.ratio = ratio;
    d.keyed = {};
    d.stretched.clear();
    if (d.target.isNull())
        return;
    const QImage before = d.target;
    QImage after(static_cast<int>(d.ToDevicePixels(bounds.width())), static_cast<int>(d.ToDevicePixels(bounds.height())),
                 before.format());
    after.setDevicePixelRatio(ratio);
    if (!d.log.CoversAll()) {
        // What was not drawn here can only be enlarged.
        after.fill(Qt::black);
        QPainter p(&after);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF(0, 0), QSizeF(bounds)), before);
    }
    d.target = after;
    for (const DrawLog::Draw& draw : d.log.InOrder())
        d.Draw(draw.picture, draw.rect);
}

}  // namespace tavimo
