// Board pictures drawn at any size, from the geometry of the stored pictures.
#include "assets/board_art.h"

#include <algorithm>

#include "board/cells.h"

namespace tavimo::art {

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGreenTile = qRgb(0, 255, 0);
const QRgb kYellowTile = qRgb(255, 255, 0);

// Where edge v of a picture `from` pixels across lands when it is drawn `to` pixels across,
// rounded to the nearest pixel: neighbouring areas meet without a gap or an overlap.
int Edge(int v, int from, int to) { return static_cast<int>((2LL * v * to + from) / (2LL * from)); }

// How thick a one-pixel line of that picture is drawn: the same everywhere, at least one pixel.
int Line(int from, int to) { return std::max(1, static_cast<int>((2LL * to + from) / (2LL * from))); }

// Fills the pixels [x0, x1) x [y0, y1), clipped to the picture.
void Fill(QImage& img, int x0, int y0, int x1, int y1, QRgb colour)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, img.width());
    y1 = std::min(y1, img.height());
    for (int y = y0; y < y1; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(img.scanLine(y)) + x0, std::max(0, x1 - x0), colour | 0xff000000u);
}

// A picture drawn at `size` from one designed `w` x `h` pixels large: fills and lines placed by
// the design's pixel coordinates.
struct Scaled {
    QImage img;
    int w, h;
    int X(int x) const { return Edge(x, w, img.width()); }
    int Y(int y) const { return Edge(y, h, img.height()); }
    int LineX() const { return Line(w, img.width()); }
    int LineY() const { return Line(h, img.height()); }
    // The design's pixels [x0, x1) x [y0, y1).
    void Area(int x0, int y0, int x1, int y1, QRgb c) { Fill(img, X(x0), Y(y0), X(x1), Y(y1), c); }
    // One-pixel lines of the design: a column at x over rows [y0, y1), a row at y over columns [x0, x1).
    void Column(int x, int y0, int y1, QRgb c) { Fill(img, X(x), Y(y0), X(x) + LineX(), Y(y1), c); }
    void Row(int y, int x0, int x1, QRgb c) { Fill(img, X(x0), Y(y), X(x1), Y(y) + LineY(), c); }
};

Scaled Blank(QSize size, int w, int h, QRgb colour)
{
    Scaled s{QImage(size, QImage::Format_RGB32), w, h};
    s.img.fill(colour);
    return s;
}

}  // namespace

QImage Ground(QSize size)
{
    if (size.isEmpty())
        return {};
    const int cell = kCellSize, side = kBoardPixels;
    Scaled s = Blank(size, side, side, kBlack);
    for (int r = 1; r <= kBoardSize; ++r)
        for (int c = 1; c <= kBoardSize; ++c)
            s.Area((c - 1) * cell, (r - 1) * cell, c * cell, r * cell,
                   (r + c) % 2 == 0 ? kGreenTile : kYellowTile);
    for (int k = 0; k < kBoardSize; ++k) {
        s.Row(k * cell, 0, side, kBlack);  // top edge of each row of squares
        if (k == 5) {                       // misplaced in the top four rows
            s.Column(249, 0, 4 * cell, kBlack);
            s.Column(250, 4 * cell, side, kBlack);
        } else {
            s.Column(k * cell, 0, side, kBlack);
        }
    }
    // The picture's right and bottom edges, kept inside it at any size.
    Fill(s.img, size.width() - s.LineX(), 0, size.width(), size.height(), kBlack);
    Fill(s.img, 0, size.height() - s.LineY(), size.width(), size.height(), kBlack);
    Fill(s.img, s.X(51), s.Y(57), s.X(51) + s.LineX(), s.Y(57) + s.LineY(), kBlack);  // a slip of the pen
    return s.img;
}

QImage Frame(QSize size)
{
    if (size.isEmpty())
        return {};
    Scaled s = Blank(size, 50, 50, kWhite);
    s.Area(2, 2, 49, 48, qRgb(255, 0, 0));
    // The black line runs along the inside of columns 6 and 45 and rows 7 and 43; within it, white.
    s.Area(6, 7, 46, 44, kBlack);
    Fill(s.img, s.X(6) + s.LineX(), s.Y(7) + s.LineY(), s.X(46) - s.LineX(), s.Y(44) - s.LineY(), kWhite);
    return s.img;
}

QImage Solid(QSize size, QRgb colour)
{
    if (size.isEmpty())
        return {};
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour | 0xff000000u);
    return img;
}

QImage Generated(std::string_view name, QSize size)
{
    if (name == "ground")
        return Ground(size);
    if (name == "yellow")
        return Solid(size, kYellowTile);
    if (name == "green")
        return Solid(size, kGreenTile);
    if (name == "frame")
        return Frame(size);
    return {};
}

QImage SnapToKey(const QImage& layer, QRgb key, bool keyInside)
{
    const QImage src = layer.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    key |= 0xff000000u;
    const QRgb nudged = qRgb(qRed(key), qGreen(key), qBlue(key) == 0 ? 1 : qBlue(key) - 1);
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const bool drawn = qAlpha(in[x]) >= 128;
            QRgb c = drawn ? (in[x] | 0xff000000u) : key;
            if (drawn && c == key && !keyInside)
                c = nudged;
            o[x] = c;
        }
    }
    return out;
}

}  // namespace tavimo::art
