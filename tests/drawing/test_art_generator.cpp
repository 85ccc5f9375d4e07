// The art generator: same sources, same bytes, and the build's compiled-in pictures are what it makes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace {

QByteArray Slurp(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool RunGenerator(const QString& out)
{
    QProcess p;
    p.start(TAVIMO_ARTGEN, {TAVIMO_ART_SOURCES, out});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

TEST(ArtGenerator, SameSourcesGiveTheSameBytesAsTheBuild)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(RunGenerator(dir.path() + "/a"));
    ASSERT_TRUE(RunGenerator(dir.path() + "/b"));
    for (const char* file : {"built_in_art.cpp", "tavimo.ico", "tavimo-windows.ico", "tavimo.png"}) {
        const QByteArray a = Slurp(dir.path() + "/a/" + file);
        ASSERT_FALSE(a.isEmpty()) << file;
        EXPECT_EQ(a, Slurp(dir.path() + "/b/" + file)) << file;
        EXPECT_EQ(a, Slurp(QString(TAVIMO_ART_BUILT "/") + file)) << file;
    }
}

// The pictures that come from SVG are stored as bitmaps rendered once (assets/art/baked), so that
// the build gives the same pixels on every processor. Rendered again here they must still agree
// with what is stored: an SVG changed without baking it again fails. Machines differ by a few
// steps in a channel at the antialiased edges, and a keyed edge pixel that is about half
// covered may fall on either side of the key; a change to the drawing moves far more.
TEST(ArtGenerator, BakedPicturesAgreeWithTheirVectorSources)
{
    constexpr int kSteps = 4;               // a channel may differ by this much anywhere...
    constexpr double kEdgeShare = 0.02;     // ...and by more in at most this share of the pixels
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString& name : QDir(TAVIMO_ART_SOURCES).entryList({"*.svg"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(QString(TAVIMO_ART_SOURCES "/") + name, dir.path() + "/" + name));
    QProcess p;
    p.start(TAVIMO_ARTGEN, {"--bake", dir.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList baked = QDir(dir.path() + "/baked").entryList({"*.png"}, QDir::Files);
    ASSERT_EQ(baked, QDir(TAVIMO_ART_SOURCES "/baked").entryList({"*.png"}, QDir::Files));
    for (const QString& name : baked) {
        const QImage rendered = QImage(dir.path() + "/baked/" + name).convertToFormat(QImage::Format_ARGB32);
        const QImage stored = QImage(QString(TAVIMO_ART_SOURCES "/baked/") + name).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(rendered.size(), stored.size()) << name.toStdString();
        int beyond = 0;
        for (int y = 0; y < stored.height(); ++y)
            for (int x = 0; x < stored.width(); ++x) {
                const QRgb a = rendered.pixel(x, y), b = stored.pixel(x, y);
                const int steps = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                            std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                beyond += steps > kSteps;
            }
        EXPECT_LE(beyond, kEdgeShare * stored.width() * stored.height())
            << name.toStdString() << ": " << beyond << " pixels differ by more than " << kSteps
            << " steps from the SVG rendered here; after changing an SVG, run tavimo_artgen --bake assets/art";
    }
}

TEST(ArtGenerator, BrokenSourceFailsWithAMessage)
{
    struct Case {
        const char* file;
        QByteArray (*edit)(QByteArray);
        const char* message;
    };
    const Case cases[] = {
        // A short row with an unknown colour.
        {"face.pix", [](QByteArray text) { return text + "OOOZ\n"; }, "face.pix"},
        // One row fewer than the picture table's 16.
        {"toolbar0.pix", [](QByteArray text) { return text.left(text.trimmed().lastIndexOf('\n') + 1); },
         "toolbar0 is 16x15, not 16x16"},
        // A baked picture damaged: the build says how to make it again.
        {"baked/bmp3.png", [](QByteArray text) { return text.left(40); }, "bmp3.png: not a PNG (run tavimo_artgen --bake"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString src = dir.path() + "/art";
        QDir().mkpath(src);
        for (const QString& folder : {QString(), QStringLiteral("/baked")}) {
            QDir().mkpath(src + folder);
            for (const QString& name : QDir(TAVIMO_ART_SOURCES + folder).entryList(QDir::Files))
                QFile::copy(TAVIMO_ART_SOURCES + folder + "/" + name, src + folder + "/" + name);
        }
        QFile broken(src + "/" + c.file);
        ASSERT_TRUE(broken.open(QIODevice::ReadWrite));
        const QByteArray text = c.edit(broken.readAll());
        ASSERT_TRUE(broken.resize(0));
        broken.seek(0);
        broken.write(text);
        broken.close();
        QProcess p;
        p.start(TAVIMO_ARTGEN, {src, dir.path() + "/out"});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_NE(p.exitCode(), 0) << c.file;
        EXPECT_TRUE(p.readAllStandardError().contains(c.message)) << c.file;
    }
}

}  // namespace
