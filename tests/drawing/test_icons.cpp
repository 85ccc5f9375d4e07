// The program icon at every desktop size: the same eyes, drawn for the size, in the window icon.
#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

#include "ui/drawing/artwork.h"

namespace tavimo {
namespace {

// Where the blue of the pupils lies, as a fraction of the icon's width and
// height, and how much of the icon is drawn at all.
struct Look {
    double blueX = 0, blueY = 0, drawn = 0;
    int blue = 0, black = 0;
};

Look LookAt(const QImage& icon)
{
    Look look;
    double sx = 0, sy = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QColor c = icon.pixelColor(x, y);
            if (c.alpha() < 128)
                continue;
            look.drawn += 1;
            if (c.blue() > 200 && c.red() < 80 && c.green() < 80) {
                ++look.blue;
                sx += x + 0.5;
                sy += y + 0.5;
            }
            if (c.red() < 60 && c.green() < 60 && c.blue() < 60)
                ++look.black;
        }
    if (look.blue) {
        look.blueX = sx / look.blue / icon.width();
        look.blueY = sy / look.blue / icon.height();
    }
    look.drawn /= icon.width() * icon.height();
    return look;
}

TEST(ProgramIcon, WindowIconCarriesEverySizeWithTheSameEyes)
{
    const QIcon icon = MainIcon();
    const Look original = LookAt(MainIconPixmap().toImage());
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(sizes.contains(QSize(size, size)));
        const QImage image = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(size, size));
        for (const QPoint corner : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
            EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << "corners stay transparent";
        const Look look = LookAt(image);
        // Both pupils, centred as in the 32-pixel picture; outlines; about as much drawn.
        EXPECT_GT(look.blue, 0);
        EXPECT_NEAR(look.blueX, original.blueX, 0.04);
        EXPECT_NEAR(look.blueY, original.blueY, 0.06);
        EXPECT_GT(look.black, 0);
        EXPECT_NEAR(look.drawn, original.drawn, 0.08);
    }
    // The 32-pixel picture is the stored one, untouched.
    EXPECT_EQ(icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32),
              MainIconPixmap().toImage().convertToFormat(QImage::Format_ARGB32));
}

}  // namespace
}  // namespace tavimo
