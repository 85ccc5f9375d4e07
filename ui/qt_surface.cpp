// The Qt drawing surface: keyed, nearest-pixel-stretched pictures written straight into the board image.
#include "ui/qt_surface.h"

#include <QPainter>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "assets/picture_table.h"
#include "ui/artwork.h"

namespace tavimo {

namespace {

// The board picture called `name` (ignoring case) as its place in the picture table, or -1.
int PictureIndex(std::string_view name)
{
    const art::Picture* picture = art::FindBoardPicture(name);
    // The subtraction gives an index only because the found entry is an element of kPictures
    // itself; a pointer to a copy would make it meaningless.
    return picture ? static_cast<int>(picture - art::kPictures.data()) : -1;
}

// Nearest source pixel for target pixel t of n, sampling at the pixel's centre.
int Nearest(int t, int n, int sourceSize)
{
    // For 0 <= t < n the result stays below sourceSize, so callers need no clamp; n must not be 0.
    // Shrinking 4 pixels to 2 picks source pixels 1 and 3; enlarging 2 to 4 picks 0, 0, 1, 1. The
    // 2LL keeps the products in 64 bits.
    return static_cast<int>((2LL * t + 1) * sourceSize / (2LL * n));
}

// A picture keyed once: its colours and, per pixel, all-ones where drawn and zero where not.
struct Keyed {
    int w = 0, h = 0;
    bool opaque = true;
    std::vector<std::uint32_t> color;  // 0xffRRGGBB
    std::vector<std::uint32_t> mask;   // empty when opaque
};

Keyed KeyPicture(const art::Picture& info)
{
    // One 32-bit value per pixel, so the rows below can be read as QRgb.
    const QImage src = StoredPicture(info.name).convertToFormat(QImage::Format_RGB32);
    Keyed k;
    k.w = src.width();
    k.h = src.height();
    k.opaque = !info.keyed;
    k.color.resize(static_cast<std::size_t>(k.w) * k.h);
    if (!k.opaque)
        k.mask.resize(k.color.size());
    // The bottom-left pixel sets the key colour, and a keyed picture turns transparent wherever
    // that colour occurs, inside the figure too. The height test keeps pixel() off an empty
    // picture.
    const QRgb key = k.h > 0 ? src.pixel(0, k.h - 1) : 0;
    for (int y = 0; y < k.h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < k.w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * k.w + x;
            // Full alpha is forced so that the value can be copied unchanged into targets with an
            // alpha channel.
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
        // Offset of the source row's first pixel, worked out once per target row. Colour and mask
        // are then taken from the same source pixel, so edges stay hard and no key colour bleeds
        // in.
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

// Holds the target by reference: the image must outlive the surface.
struct QtSurface::Impl {
    QImage& target;
    std::function<void(const QRect&)> changed;
    std::array<std::optional<Keyed>, art::kPictures.size()> keyed;  // at their own size
    std::map<std::tuple<int, int, int>, Keyed> stretched;           // (picture, w, h)

    const Keyed& Source(int picture)
    {
        auto& k = keyed[static_cast<std::size_t>(picture)];
        if (!k)
            k = KeyPicture(art::kPictures[static_cast<std::size_t>(picture)]);
        return *k;
    }

    // Gives the picture at w x h, or null when that size is too large to keep. A picture at its
    // own size comes straight from `keyed`, whatever its size. The pointer may dangle after the
    // next call, which can empty `stretched`.
    const Keyed* Sized(int picture, int w, int h)
    {
        const Keyed& src = Source(picture);
        if (src.w == w && src.h == h)
            return &src;
        if (static_cast<long long>(w) * h > kMaxCachedPixels)
            return nullptr;
        const auto key = std::make_tuple(picture, w, h);
        auto it = stretched.find(key);
        if (it == stretched.end()) {
            // Makes room by dropping all the copies at once: the 65th distinct size empties the
            // map, and sizes still in use are stretched again when next drawn.
            if (stretched.size() >= kMaxCachedSizes)
                stretched.clear();
            it = stretched.emplace(key, Stretch(src, w, h)).first;
        }
        return &it->second;
    }
};

QtSurface::QtSurface(QImage& target, std::function<void(const QRect&)> changed)
    : impl_(std::make_unique<Impl>(Impl{target, std::move(changed), {}, {}}))
{
}

QtSurface::~QtSurface() = default;

void QtSurface::StretchDraw(std::string_view picture, const Rect& r)
{
    const int index = PictureIndex(picture);
    if (index < 0)
        return;  // not one of ours: nothing to draw
    // Widened before subtracting, since the difference of two ints may not fit an int. Right and
    // bottom are exclusive; an empty or reversed rectangle draws nothing.
    const long long w = static_cast<long long>(r.right) - r.left;
    const long long h = static_cast<long long>(r.bottom) - r.top;
    QImage& target = impl_->target;
    if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX || target.isNull())
        return;
    const QRect full(r.left, r.top, static_cast<int>(w), static_cast<int>(h));
    const QRect clip = full.intersected(target.rect());
    const Keyed& source = impl_->Source(index);
    // An empty source must stop here, because the sampling below would read from empty vectors.
    if (clip.isEmpty() || source.w == 0)
        return;

    // Sized by the whole rectangle, not the clipped part, so a picture partly outside the target
    // samples the same pixels as when fully visible.
    const Keyed* sized = impl_->Sized(index, full.width(), full.height());
    // These three formats share the 0xAARRGGBB layout, and at full alpha premultiplied and plain
    // colours are equal, so one copying loop serves them all.
    const bool direct32 = target.format() == QImage::Format_RGB32 || target.format() == QImage::Format_ARGB32 ||
                          target.format() == QImage::Format_ARGB32_Premultiplied;
    if (direct32) {
        // Columns cut off at the left: with full.left() at -10 and the clip starting at 0, reading
        // begins at column 10 of the stretched picture.
        const int dx0 = clip.left() - full.left();
        const int dy0 = clip.top() - full.top();
        const int n = clip.width();
        uchar* bits = target.bits();  // detaches a shared image before writing
        const qsizetype stride = target.bytesPerLine();
        for (int row = 0; row < clip.height(); ++row) {
            // The stride counts bytes, so it is applied before the cast; clip.left() counts pixels
            // and is added after it.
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
    } else {
        // Any other image format: let QPainter blend the keyed picture, alpha 0 or 255 only.
        QImage layer(clip.size(), QImage::Format_ARGB32);
        for (int y = 0; y < clip.height(); ++y) {
            auto* out = reinterpret_cast<QRgb*>(layer.scanLine(y));
            const int sy = Nearest(clip.top() - full.top() + y, full.height(), source.h);
            for (int x = 0; x < clip.width(); ++x) {
                const std::size_t s = static_cast<std::size_t>(sy) * source.w +
                                      Nearest(clip.left() - full.left() + x, full.width(), source.w);
                // Every layer pixel has to be written, as a new QImage starts uninitialised; 0 is
                // fully transparent and leaves the target as it was.
                out[x] = (source.opaque || source.mask[s]) ? source.color[s] : 0u;
            }
        }
        QPainter p(&target);
        p.drawImage(clip.topLeft(), layer);
    }
    // Reports only the part inside the target, in target pixels; draws that returned early report
    // nothing. The callback may be left empty.
    if (impl_->changed)
        impl_->changed(clip);
}

}  // namespace tavimo
