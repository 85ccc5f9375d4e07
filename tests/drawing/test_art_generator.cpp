// The art generator: same sources, same bytes, and the build's compiled-in pictures are what it makes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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
    for (const char* file : {"built_in_art.cpp", "tavimo.ico", "tavimo.png"}) {
        const QByteArray a = Slurp(dir.path() + "/a/" + file);
        ASSERT_FALSE(a.isEmpty()) << file;
        EXPECT_EQ(a, Slurp(dir.path() + "/b/" + file)) << file;
        EXPECT_EQ(a, Slurp(QString(TAVIMO_ART_BUILT "/") + file)) << file;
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
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString src = dir.path() + "/art";
        QDir().mkpath(src);
        for (const QString& name : QDir(TAVIMO_ART_SOURCES).entryList(QDir::Files))
            QFile::copy(QString(TAVIMO_ART_SOURCES "/") + name, src + "/" + name);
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
