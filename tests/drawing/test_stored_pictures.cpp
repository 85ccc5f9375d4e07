// The built-in pictures as stored: sizes, depth, key colours, the ground's quirks, the frame's layout, clean piece edges, toolbar and icon.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <functional>
#include <vector>
#include <map>
#include <set>
#include <string>

#include "art_test_helpers.h"

namespace tavimo::testing {
namespace {

// Every board picture of the picture table.
std::vector<art::Picture> BoardPictures()
{
    std::vector<art::Picture> board;
    for (const art::Picture& p : art::kPictures)
        if (p.use == art::Use::Board)
            board.push_back(p);
    return board;
}

class StoredBoardPicture : public ::testing::TestWithParam<art::Picture> {};

TEST_P(StoredBoardPicture, HasItsSizeDepthAndKeyColour)
{
    const art::Picture& c = GetParam();
    const QImage img = StoredPicture(c.name);
    ASSERT_FALSE(img.isNull()) << c.name;
    EXPECT_EQ(img.size(), QSize(c.width, c.height));
    EXPECT_EQ(img.depth(), 24) << "board pictures are 24-bit bitmaps";
    if (c.keyed) {
        // The background fills every corner, so keying by the bottom-left pixel takes it all.
        const QRgb key = 0xff000000u | c.key;
        EXPECT_EQ(img.pixel(0, c.height - 1), key);
        EXPECT_EQ(img.pixel(0, 0), key);
        EXPECT_EQ(img.pixel(c.width - 1, 0), key);
        EXPECT_EQ(img.pixel(c.width - 1, c.height - 1), key);
    }
}

INSTANTIATE_TEST_SUITE_P(AllBoardPictures, StoredBoardPicture, ::testing::ValuesIn(BoardPictures()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoredPicture, NamesIgnoreCaseAndUnknownNamesGiveNothing)
{
    EXPECT_EQ(StoredPicture("BMP3"), StoredPicture("bmp3"));
    EXPECT_EQ(StoredPicture("Ground"), StoredPicture("ground"));
    for (const char* unknown : {"", "bmp0", "bmp7", "bmp", "toolbar0", "mainicon", "ground ", "yellow2"})
        EXPECT_TRUE(StoredPicture(unknown).isNull()) << '"' << unknown << '"';
}

TEST(StoredPicture, TilesAreSolidPureColours)
{
    for (auto [name, colour] : {std::pair{"yellow", kYellow}, std::pair{"green", kGreen}}) {
        const QImage img = StoredPicture(name);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x)
                ASSERT_EQ(img.pixel(x, y), colour) << name << " at " << x << "," << y;
    }
}

// The square of ground pixel (x, y): green where row + col is even, counted from 1.
QRgb GroundSquareColour(int x, int y) { return (y / 50 + x / 50) % 2 == 0 ? kGreen : kYellow; }

TEST(StoredGround, SquaresLinesAndTheirTwoSlips)
{
    const QImage g = StoredPicture("ground");
    // Top-left square green, its neighbours yellow.
    EXPECT_EQ(g.pixel(25, 25), kGreen);
    EXPECT_EQ(g.pixel(75, 25), kYellow);
    EXPECT_EQ(g.pixel(25, 75), kYellow);
    EXPECT_EQ(g.pixel(375, 375), kGreen);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            const QRgb p = g.pixel(x, y);
            const bool verticalLine = (x % 50 == 0 && !(x == 250 && y < 200)) || (x == 249 && y < 200) || x == 399;
            const bool horizontalLine = y % 50 == 0 || y == 399;
            const bool stray = x == 51 && y == 57;
            if (verticalLine || horizontalLine || stray) {
                ASSERT_EQ(p, kBlack) << x << "," << y;
            }
            else
                ASSERT_EQ(p, GroundSquareColour(x, y)) << x << "," << y;
        }
    // The misplaced line: at x = 249 above y = 200, back at x = 250 below.
    EXPECT_EQ(g.pixel(250, 120), kYellow);
    EXPECT_EQ(g.pixel(249, 120), kBlack);
    EXPECT_EQ(g.pixel(250, 220), kBlack);
    EXPECT_EQ(g.pixel(249, 220), GroundSquareColour(249, 220));
}

struct FrameRegion {
    const char* what;
    QRect area;
    QRgb colour;
};

TEST(StoredFrame, RedBandBlackInnerLineWhiteElsewhere)
{
    const QImage f = StoredPicture("frame");
    const FrameRegion regions[] = {
        {"outer columns 0-1", QRect(0, 0, 2, 50), kWhite},
        {"outer column 49", QRect(49, 0, 1, 50), kWhite},
        {"outer rows 0-1", QRect(0, 0, 50, 2), kWhite},
        {"outer rows 48-49", QRect(0, 48, 50, 2), kWhite},
        {"band top", QRect(2, 2, 47, 5), kRed},
        {"band bottom", QRect(2, 44, 47, 4), kRed},
        {"band left", QRect(2, 2, 4, 46), kRed},
        {"band right", QRect(46, 2, 3, 46), kRed},
        {"line left", QRect(6, 7, 1, 37), kBlack},
        {"line right", QRect(45, 7, 1, 37), kBlack},
        {"line top", QRect(6, 7, 40, 1), kBlack},
        {"line bottom", QRect(6, 43, 40, 1), kBlack},
        {"inside", QRect(7, 8, 38, 35), kWhite},
    };
    for (const FrameRegion& r : regions)
        for (int y = r.area.top(); y <= r.area.bottom(); ++y)
            for (int x = r.area.left(); x <= r.area.right(); ++x)
                ASSERT_EQ(f.pixel(x, y), r.colour) << r.what << " at " << x << "," << y;
}

const std::pair<int, int> kNeighbours[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Key-coloured fringes show as pale halos on the tiles; edge pixels must stay well away from the key.
int Distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

TEST(StoredPieces, EdgesCarryNoFringeOfTheKeyAndFillMostOfTheSquare)
{
    for (int k = 1; k <= 6; ++k) {
        const std::string name = "bmp" + std::to_string(k);
        const QImage img = StoredPicture(name);
        int drawn = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const QRgb p = img.pixel(x, y);
                if (p == kPieceKey)
                    continue;
                ++drawn;
                bool nextToKey = false;
                for (auto [dx, dy] : kNeighbours) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < 40 && ny < 40 && img.pixel(nx, ny) == kPieceKey)
                        nextToKey = true;
                }
                if (nextToKey) {
                    ASSERT_GT(Distance(p, kPieceKey), 150) << name << " edge pixel " << x << "," << y;
                }
            }
        EXPECT_GT(drawn, 40 * 40 / 2) << name << " should fill most of its square";
    }
}

TEST(StoredPieces, EachKindHasItsOwnMainColour)
{
    // The most common drawn colour of each piece, told apart by hue or brightness.
    std::set<QRgb> mains;
    for (int k = 1; k <= 6; ++k) {
        const QImage img = StoredPicture("bmp" + std::to_string(k));
        std::map<QRgb, int> count;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (img.pixel(x, y) != kPieceKey)
                    ++count[img.pixel(x, y)];
        QRgb best = 0;
        for (auto [c, n] : count)
            if (n > count[best])
                best = c;
        for (QRgb other : mains)
            EXPECT_GT(Distance(best, other), 120) << "bmp" << k;
        mains.insert(best);
    }
}

// Separate white spots in the top half of a penguin, each with a dark pupil
// inside its bounds: eyes, not one pale band across the face (goggles).
struct Eye {
    QRect bounds;
    int white = 0;
    int dark = 0;
};
std::vector<Eye> PenguinEyes(const QImage& img)
{
    const int w = img.width(), h = img.height();
    auto white = [&](int x, int y) {
        const QRgb p = img.pixel(x, y);
        return qRed(p) >= 225 && qGreen(p) >= 225 && qBlue(p) >= 225 && p != kPieceKey;
    };
    std::vector<bool> seen(static_cast<std::size_t>(w) * h, false);
    std::vector<Eye> eyes;
    for (int y0 = 0; y0 < h / 2; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[y0 * w + x0] || !white(x0, y0))
                continue;
            Eye eye;
            bool reachesBelly = false;
            std::vector<QPoint> todo{{x0, y0}};
            seen[y0 * w + x0] = true;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                ++eye.white;
                eye.bounds |= QRect(p, QSize(1, 1));
                reachesBelly |= p.y() >= h * 3 / 5;
                for (auto [dx, dy] : kNeighbours) {
                    const int nx = p.x() + dx, ny = p.y() + dy;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && !seen[ny * w + nx] && white(nx, ny)) {
                        seen[ny * w + nx] = true;
                        todo.push_back({nx, ny});
                    }
                }
            }
            if (reachesBelly)
                continue;
            for (int y = eye.bounds.top(); y <= eye.bounds.bottom(); ++y)
                for (int x = eye.bounds.left(); x <= eye.bounds.right(); ++x)
                    eye.dark += qRed(img.pixel(x, y)) < 70 && qGreen(img.pixel(x, y)) < 70 && qBlue(img.pixel(x, y)) < 70;
            eyes.push_back(eye);
        }
    return eyes;
}

void ExpectTwoEyes(const QImage& img, int minWhite, int minDark, const char* what)
{
    const int w = img.width();
    std::vector<Eye> eyes = PenguinEyes(img);
    std::erase_if(eyes, [&](const Eye& e) { return e.white < minWhite || e.dark < minDark; });
    ASSERT_EQ(eyes.size(), 2u) << what << ": two white eyes with dark pupils";
    std::sort(eyes.begin(), eyes.end(), [](const Eye& a, const Eye& b) { return a.bounds.left() < b.bounds.left(); });
    EXPECT_LT(eyes[0].bounds.center().x(), w / 2) << what;
    EXPECT_GE(eyes[1].bounds.center().x(), w / 2) << what;
}

TEST(StoredPieces, PenguinHasBigWhiteEyesWithDarkPupilsAlsoAsTheBadge)
{
    const QImage penguin = StoredPicture("bmp1");
    ExpectTwoEyes(penguin, 20, 6, "piece, 40x40");
    // The badge, as the surface draws it: 20x20 over a tile.
    QImage badge(20, 20, QImage::Format_RGB32);
    badge.fill(kGreen);
    QtSurface(badge, {}).StretchDraw("bmp1", {0, 0, 20, 20});
    ExpectTwoEyes(badge, 5, 2, "badge, 20x20");
}

TEST(StoredFace, TeethArePureWhiteInsideTheFaceSoTheyAreKeyedToo)
{
    const QImage f = StoredPicture("face");
    // Flood the background from the border; white left over lies inside the face: the teeth.
    std::vector<bool> outside(400, false);
    std::vector<QPoint> todo;
    for (int i = 0; i < 20; ++i)
        for (QPoint p : {QPoint(i, 0), QPoint(i, 19), QPoint(0, i), QPoint(19, i)})
            todo.push_back(p);
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        if (p.x() < 0 || p.y() < 0 || p.x() > 19 || p.y() > 19 || outside[p.y() * 20 + p.x()] ||
            f.pixel(p) != kWhite)
            continue;
        outside[p.y() * 20 + p.x()] = true;
        for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            todo.push_back(p + d);
    }
    int teeth = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (f.pixel(x, y) == kWhite && !outside[y * 20 + x])
                ++teeth;
    EXPECT_GE(teeth, 8);
    EXPECT_LE(teeth, 40);
}

TEST(ToolbarImages, SixMaskedImagesOfSixteenPixels)
{
    for (int i = 0; i <= 5; ++i) {
        const QImage img = ToolbarImage(i).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(img.size(), QSize(16, 16)) << i;
        int clear = 0, solid = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int a = qAlpha(img.pixel(x, y));
                EXPECT_TRUE(a == 0 || a == 255) << "one-bit mask, image " << i;
                (a == 0 ? clear : solid)++;
            }
        EXPECT_GT(clear, 0) << i;
        EXPECT_GT(solid, 40) << i;
    }
    EXPECT_TRUE(ToolbarImage(-1).isNull());
    EXPECT_TRUE(ToolbarImage(6).isNull());
}

TEST(ToolbarImages, ImageFiveIsImageFourInGrey)
{
    const QImage blue = ToolbarImage(4).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage grey = ToolbarImage(5).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(qAlpha(blue.pixel(x, y)), qAlpha(grey.pixel(x, y))) << x << "," << y;
            const QRgb g = grey.pixel(x, y);
            if (qAlpha(g)) {
                ASSERT_TRUE(qRed(g) == qGreen(g) && qGreen(g) == qBlue(g)) << x << "," << y;
            }
            const QRgb b = blue.pixel(x, y);
            if (qAlpha(b)) {
                ASSERT_GT(qBlue(b), qRed(b)) << x << "," << y;
            }
        }
}

// The share of pixels on which two masks (alpha at least half) agree.
double MaskAgreement(const QImage& a, const QImage& b)
{
    int same = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            same += (qAlpha(a.pixel(x, y)) >= 128) == (qAlpha(b.pixel(x, y)) >= 128);
    return double(same) / (a.width() * a.height());
}

// At ratio 1 the buttons show the stored images; at 2 and 3 the same pictures drawn with more
// detail (smooth edges), not the stored ones enlarged. The icon likewise.
TEST(ToolbarImages, LargerVersionsForScreensThatScaleShowTheSamePictures)
{
    struct Case {
        QString what;
        QImage stored;
        std::function<QPixmap(qreal)> at;
    };
    std::vector<Case> cases;
    for (int i = 0; i <= 5; ++i)
        cases.push_back({QString("toolbar %1").arg(i), ToolbarImage(i).toImage(),
                         [i](qreal r) { return ToolbarIcon(i).pixmap(QSize(16, 16), r); }});
    cases.push_back({"icon", MainIconPixmap().toImage(), [](qreal r) { return MainIconPixmap(r); }});
    for (const Case& c : cases) {
        const QImage stored = c.stored.convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(c.at(1).toImage().convertToFormat(QImage::Format_ARGB32), stored) << c.what.toStdString();
        for (int scale : {2, 3}) {
            const QPixmap larger = c.at(scale);
            EXPECT_EQ(larger.devicePixelRatio(), scale) << c.what.toStdString();
            const QImage img = larger.toImage().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(img.size(), stored.size() * scale) << c.what.toStdString();
            const QImage enlarged = stored.scaled(img.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            EXPECT_GT(MaskAgreement(img, enlarged), 0.85) << c.what.toStdString() << " at " << scale;
            int smooth = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    smooth += qAlpha(img.pixel(x, y)) > 0 && qAlpha(img.pixel(x, y)) < 255;
            EXPECT_GT(smooth, 4 * scale) << c.what.toStdString() << " at " << scale;
        }
    }
    EXPECT_TRUE(ToolbarIcon(6).isNull());
}

TEST(MainIcon, ThirtyTwoPixelsSixteenColoursTransparentAround)
{
    const QImage icon = MainIconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    const std::set<QRgb> palette = {0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080,
                                    0xff008080, 0xffc0c0c0, 0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
                                    0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};
    std::set<QRgb> used;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb p = icon.pixel(x, y);
            ASSERT_TRUE(qAlpha(p) == 0 || qAlpha(p) == 255);
            if (qAlpha(p))
                used.insert(p);
        }
    for (QRgb c : used)
        EXPECT_TRUE(palette.count(c)) << std::hex << c;
    // White eyeballs, black outlines, yellow lids, blue pupils.
    for (QRgb c : {0xffffffffu, 0xff000000u, 0xffffff00u, 0xff0000ffu})
        EXPECT_TRUE(used.count(c)) << std::hex << c;
    for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        EXPECT_EQ(qAlpha(icon.pixel(corner)), 0);
    EXPECT_FALSE(MainIcon().isNull());
}

TEST(MainIcon, WindowsIconFileHoldsTheSamePictureAtFourBitsWithAMask)
{
    QFile file(TAVIMO_ART_BUILT "/tavimo.ico");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    ASSERT_GE(ico.size(), 22 + 40);
    EXPECT_EQ(uchar(ico[6]), 32);   // width
    EXPECT_EQ(uchar(ico[7]), 32);   // height
    EXPECT_EQ(uchar(ico[8]), 16);   // colours
    EXPECT_EQ(uchar(ico[22 + 14]), 4); // bits per pixel of the image
    QImage read;
    ASSERT_TRUE(read.loadFromData(ico, "ICO"));
    read = read.convertToFormat(QImage::Format_ARGB32);
    const QImage icon = MainIconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(read.size(), icon.size());
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb a = read.pixel(x, y), b = icon.pixel(x, y);
            ASSERT_EQ(qAlpha(a), qAlpha(b)) << x << "," << y;
            if (qAlpha(a)) {
                ASSERT_EQ(a, b) << x << "," << y;
            }
        }
}

// What Windows shows (Explorer, the taskbar, the Start menu) comes from this file: every size it
// asks for in 32-bit colour, the 256 one as PNG, each the very picture the desktop's icons of
// that size are (and at 32, the game's own icon), so the two systems show the same thing.
TEST(MainIcon, WindowsShellIconFileHoldsEverySizeOfTheDesktopIcons)
{
    QFile file(TAVIMO_ART_BUILT "/tavimo-windows.ico");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    ASSERT_GE(ico.size(), 6);
    const auto le = [&ico](int at, int bytes) {
        quint32 v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = (v << 8) | uchar(ico[at + i]);
        return v;
    };
    const std::vector<int> sizes = {16, 24, 32, 48, 64, 256};
    ASSERT_EQ(le(4, 2), sizes.size());
    ASSERT_GE(ico.size(), 6 + 16 * int(sizes.size()));
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const int entry = 6 + 16 * int(i), size = sizes[i];
        SCOPED_TRACE(size);
        EXPECT_EQ(uchar(ico[entry]) ? uchar(ico[entry]) : 256, size);
        EXPECT_EQ(le(entry + 6, 2), 32u); // bits per pixel
        const QByteArray image = ico.mid(int(le(entry + 12, 4)), int(le(entry + 8, 4)));
        const bool png = image.startsWith("\x89PNG");
        EXPECT_EQ(png, size == 256);
        QImage read;
        if (png) {
            ASSERT_TRUE(read.loadFromData(image, "PNG"));
        } else {
            ASSERT_GE(image.size(), 40);
            EXPECT_EQ(uchar(image[14]), 32); // the bitmap's own bits per pixel
            // The one image as an icon file of its own, for Qt's reader.
            QByteArray single = ico.left(6) + ico.mid(entry, 16) + image;
            single[4] = 1;
            single[5] = 0;
            for (int k = 0; k < 4; ++k)
                single[6 + 12 + k] = char(((6 + 16) >> (8 * k)) & 0xff);
            ASSERT_TRUE(read.loadFromData(single, "ICO"));
        }
        read = read.convertToFormat(QImage::Format_ARGB32);
        QImage desktop = size == 32 ? MainIconPixmap().toImage()
                                    : QImage(QString(TAVIMO_ART_BUILT "/icons/%1.png").arg(size));
        ASSERT_FALSE(desktop.isNull());
        desktop = desktop.convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(read.size(), desktop.size());
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb a = read.pixel(x, y), b = desktop.pixel(x, y);
                ASSERT_EQ(qAlpha(a), qAlpha(b)) << x << "," << y;
                if (qAlpha(a) == 255) {
                    ASSERT_EQ(a, b) << x << "," << y;
                }
            }
    }
}

}  // namespace
}  // namespace tavimo::testing
