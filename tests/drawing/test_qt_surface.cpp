// The Qt drawing surface on its own: names, keying, nearest-pixel stretching, clipping and odd targets.
#include <gtest/gtest.h>

#include <QPainter>
#include <type_traits>

#include "art_test_helpers.h"

namespace tavimo::testing {
namespace {

// A copy would share, and free twice, the keyed pictures of the original.
static_assert(!std::is_copy_constructible_v<QtSurface> && !std::is_copy_assignable_v<QtSurface>);

struct QtSurfaceDraws : ::testing::Test {
    // The image and the list come before the surface because it draws into the one and its
    // callback writes to the other; members are destroyed in reverse, so both outlive it.
    QImage image{100, 100, QImage::Format_RGB32};
    std::vector<QRect> reported;
    QtSurface surface{image, [this](const QRect& r) { reported.push_back(r); }};
    // A new QImage holds undefined pixels, and several tests below compare against black.
    QtSurfaceDraws() { image.fill(Qt::black); }
};

TEST_F(QtSurfaceDraws, UnknownNamesDrawNothingAndReportNothing)
{
    const QImage before = image;
    // Matching is on the whole name: bmp11 must not pass for bmp1, nor yellow with a trailing
    // space for yellow. Numbers 0 and 7 sit just outside bmp1 to bmp6.
    for (const char* name : {"", "bmp7", "bmp0", "purple", "bmp11", "mainicon", "toolbar1", "yellow "})
        surface.StretchDraw(name, {0, 0, 50, 50});
    EXPECT_EQ(image, before);
    EXPECT_TRUE(reported.empty());
}

TEST_F(QtSurfaceDraws, NamesIgnoreCase)
{
    surface.StretchDraw("YeLLoW", {0, 0, 10, 10});
    surface.StretchDraw("Green", {10, 0, 20, 10});
    EXPECT_EQ(image.pixel(5, 5), kYellow);
    EXPECT_EQ(image.pixel(15, 5), kGreen);
}

TEST_F(QtSurfaceDraws, EmptyOrInvertedRectanglesDrawNothing)
{
    const QImage before = image;
    surface.StretchDraw("yellow", {10, 10, 10, 30});
    surface.StretchDraw("yellow", {10, 10, 30, 10});
    // Right and bottom lie left of and above the start; the edges are not swapped to make a 20x20
    // area.
    surface.StretchDraw("yellow", {30, 30, 10, 10});
    surface.StretchDraw("yellow", {200, 200, 250, 250});   // wholly outside
    surface.StretchDraw("yellow", {-80, -80, -30, -30});
    EXPECT_EQ(image, before);
    EXPECT_TRUE(reported.empty());
}

TEST_F(QtSurfaceDraws, PartlyOutsideIsClippedAndTheClippedPartReported)
{
    surface.StretchDraw("green", {80, -20, 130, 30});
    ASSERT_EQ(reported.size(), 1u);
    // The target spans x 80 to 129 and y -20 to 29, as right and bottom are exclusive; a 100x100
    // image leaves 20 columns and 30 rows of it.
    EXPECT_EQ(reported[0], QRect(80, 0, 20, 30));
    EXPECT_EQ(image.pixel(99, 0), kGreen);
    EXPECT_EQ(image.pixel(79, 0), kBlack);
    EXPECT_EQ(image.pixel(99, 30), kBlack);
    // The clipped picture keeps its scale: the penguin's columns stay where a full draw puts them.
    QImage full(200, 200, QImage::Format_RGB32);
    full.fill(Qt::black);
    QtSurface whole(full, {});
    // At 80x80 each penguin pixel is two wide, and the small image has room for 30 columns, which
    // is source pixels 0 to 14. Fitting the whole picture into the clipped area would put other
    // columns there. The larger image takes the same rectangle without clipping.
    whole.StretchDraw("bmp1", {70, 70, 150, 150});
    surface.StretchDraw("bmp1", {70, 70, 150, 150});
    for (int y = 70; y < 100; ++y)
        for (int x = 70; x < 100; ++x)
            ASSERT_EQ(image.pixel(x, y), full.pixel(x, y)) << x << "," << y;
}

TEST_F(QtSurfaceDraws, StretchesByRepeatingPixelsNeverBlending)
{
    surface.StretchDraw("bmp2", {0, 0, 80, 80});  // twice the size: each pixel a 2x2 block
    const QImage frog = StoredPicture("bmp2");
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            const QRgb src = frog.pixel(x / 2, y / 2);
            ASSERT_EQ(image.pixel(x, y), src == kPieceKey ? kBlack : src) << x << "," << y;
        }
}

TEST_F(QtSurfaceDraws, AnyTargetSizeIsFilledExactly)
{
    surface.StretchDraw("yellow", {3, 4, 6, 11});   // 3 x 7
    surface.StretchDraw("frame", {20, 20, 21, 97}); // 1 x 77
    int yellow = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            yellow += image.pixel(x, y) == kYellow;
    // 3 by 7 is 21; counting over the whole image also catches yellow spilling past the target.
    EXPECT_EQ(yellow, 21);
    EXPECT_EQ(reported.back(), QRect(20, 20, 1, 77));
}

TEST_F(QtSurfaceDraws, KeyColourIsUndrawnAndEverythingElseDrawnUnchanged)
{
    for (const char* name : {"bmp1", "bmp2", "bmp3", "bmp4", "bmp5", "bmp6", "frame", "face"}) {
        image.fill(qRgb(1, 2, 3));
        const QImage src = StoredPicture(name);
        surface.StretchDraw(name, {0, 0, src.width(), src.height()});
        // The bottom-left pixel gives each picture's own key, since they differ: the pieces use
        // kPieceKey and the face uses white.
        const QRgb key = src.pixel(0, src.height() - 1);
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < src.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), src.pixel(x, y) == key ? qRgb(1, 2, 3) : src.pixel(x, y))
                    << name << " at " << x << "," << y;
    }
}

// A keyed draw blends over whatever the image holds now, also where someone
// else painted after the surface's last draw.
TEST_F(QtSurfaceDraws, ChangesMadeBehindTheSurfacesBackAreRespected)
{
    surface.StretchDraw("yellow", {0, 0, 50, 50});
    // The surface last put yellow here. If it blended the piece over a remembered copy of that
    // tile, the keyed corner would come out yellow instead of blue.
    image.fill(Qt::blue);
    surface.StretchDraw("bmp3", {5, 5, 45, 45});
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 255)) << "a keyed corner shows what is there now";

    surface.StretchDraw("green", {0, 0, 50, 50});
    // A single changed pixel has to count as well; it lies under piece pixel (1,1), which is
    // keyed.
    image.setPixel(6, 6, qRgb(1, 2, 3));
    surface.StretchDraw("bmp3", {5, 5, 45, 45});
    EXPECT_EQ(image.pixel(6, 6), qRgb(1, 2, 3));

    surface.StretchDraw("green", {0, 0, 50, 50});
    {
        // The block ends this painter before the surface draws, because Qt allows only one active
        // painter on an image at a time.
        QPainter p(&image);
        p.fillRect(0, 0, 50, 50, Qt::red);
    }
    surface.StretchDraw("bmp3", {5, 5, 45, 45});
    EXPECT_EQ(image.pixel(5, 5), kRed);
}

// Every mix of tiles, pieces, badges, marks and frames, in any order, gives the
// pixels of blending each picture in turn.
TEST(QtSurfaceRuns, AnySequenceMatchesPlainBlending)
{
    QImage image(100, 100, QImage::Format_RGB32), reference(100, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    reference.fill(Qt::black);
    QtSurface surface(image, {});
    const char* const names[] = {"yellow", "green", "bmp1", "bmp2", "bmp6", "face", "frame"};
    const Rect rects[] = {{0, 0, 50, 50}, {50, 0, 100, 50}, {5, 5, 45, 45}, {25, 25, 45, 45},
                          {15, 15, 40, 40}, {55, 5, 95, 45}, {40, 40, 90, 90}, {0, 0, 100, 100}};
    // A fixed seed gives the same 3000 steps on each run, so a failing step can be reproduced from
    // its number.
    unsigned seed = 7;
    for (int step = 0; step < 3000; ++step) {
        seed = seed * 1103515245u + 12345u;
        // Picks from higher bits because the lowest bits of such a generator repeat after a few
        // steps. The unsigned multiplication wraps around, which is well defined.
        const char* name = names[(seed >> 8) % 7];
        const Rect r = rects[(seed >> 16) % 8];
        surface.StretchDraw(name, r);
        // The reference: a fresh surface each time, so no cached state is carried over.
        QtSurface(reference, {}).StretchDraw(name, r);
        ASSERT_EQ(image, reference) << "step " << step << ": " << name;
    }
}

TEST(QtSurfaceFormats, OtherImageFormatsGetTheSamePixels)
{
    QImage reference(60, 60, QImage::Format_RGB32);
    reference.fill(Qt::green);
    QtSurface(reference, {}).StretchDraw("bmp5", {5, 5, 55, 55});
    for (QImage::Format f : {QImage::Format_RGB888, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage other(60, 60, f);
        other.fill(Qt::green);
        QtSurface(other, {}).StretchDraw("bmp5", {5, 5, 55, 55});
        // Converted first because QImage treats images of different formats as unequal, whatever
        // their pixels.
        EXPECT_EQ(other.convertToFormat(QImage::Format_RGB32), reference) << "format " << f;
    }
}

TEST(QtSurfaceFormats, NullTargetIsLeftAlone)
{
    QImage none;
    int calls = 0;
    QtSurface s(none, [&](const QRect&) { ++calls; });
    s.StretchDraw("bmp1", {0, 0, 40, 40});
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(calls, 0);
}

TEST(QtSurfaceFormats, HugeRectanglesAreClippedWithoutAHugeCopy)
{
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::black);
    QtSurface s(image, {});
    s.StretchDraw("yellow", {-1000000, -1000000, 1000000, 1000000});
    EXPECT_EQ(image.pixel(0, 0), kYellow);
    EXPECT_EQ(image.pixel(49, 49), kYellow);
    // The width here is 4,000,000,000, more than a 32-bit int can hold (2,147,483,647), so plain
    // int arithmetic on the edges would overflow. The test asks only that the call returns.
    s.StretchDraw("bmp1", {-2000000000, -2000000000, 2000000000, 2000000000});
}

}  // namespace
}  // namespace tavimo::testing
