// How far an image of the window may stray from its reference image, and how far it does.
#pragma once
#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace tavimo::testing {

// In the manner of browser reference tests' fuzzy marks: each colour channel may differ by at
// most `steps`, in at most `pixels` pixels.
struct Fuzz {
    int steps = 0;
    qsizetype pixels = 0;
};

// At ratio 1 every picture is a stored bitmap and nothing is rasterised from vectors, so the
// window is the same on every machine. At other ratios the animals and the face are rendered
// from SVG at run time, and Qt's rasteriser takes processor-specific paths: machines differ there
// by a step or two in a few hundred edge pixels. Anything a player would see (a picture moved by
// a pixel, a clipped caption, another animal, another text) differs by far more.
inline Fuzz AllowedAtRatio(qreal ratio) { return ratio == 1 ? Fuzz{0, 0} : Fuzz{2, 300}; }

struct ImageDifference {
    qsizetype differing = 0;  // pixels that differ at all, or lie outside one of the images
    qsizetype beyond = 0;     // of those, pixels that differ by more than the allowed steps
    int largest = 0;          // the largest difference in one channel
    bool Within(Fuzz allowed) const { return beyond == 0 && differing <= allowed.pixels; }
};

// Compares two images pixel by pixel over the larger of their sizes (RGB only). `mark`, if
// given, is called for every pixel with the steps it differs by (255 outside either image).
template <typename Mark>
ImageDifference Differences(const QImage& shown, const QImage& reference, Fuzz allowed, Mark mark)
{
    const QImage a = shown.convertToFormat(QImage::Format_RGB32), b = reference.convertToFormat(QImage::Format_RGB32);
    const QSize size = a.size().expandedTo(b.size());
    ImageDifference d;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            int steps = 255;
            if (a.rect().contains(x, y) && b.rect().contains(x, y)) {
                const QRgb p = a.pixel(x, y), r = b.pixel(x, y);
                steps = std::max({std::abs(qRed(p) - qRed(r)), std::abs(qGreen(p) - qGreen(r)),
                                  std::abs(qBlue(p) - qBlue(r))});
            }
            d.differing += steps > 0;
            d.beyond += steps > allowed.steps;
            d.largest = std::max(d.largest, steps);
            mark(x, y, steps);
        }
    return d;
}

inline ImageDifference Differences(const QImage& shown, const QImage& reference, Fuzz allowed)
{
    return Differences(shown, reference, allowed, [](int, int, int) {});
}

}  // namespace tavimo::testing
