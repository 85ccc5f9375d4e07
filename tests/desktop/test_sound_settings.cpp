// The remembered sound switches: kept across launches, start values from a first launch or any
// file that is not a good one of ours, one warning for a file that cannot be written.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "records/best_times.h"
#include "desktop/sound_settings.h"

namespace tavimo {
namespace {

// The game's start values, and their opposite: a test sees which one came back.
constexpr SoundSwitches kStart{true, false, true};
constexpr SoundSwitches kOpposite{false, true, false};

QStringList& Warnings()
{
    static QStringList list;
    return list;
}

class SoundSettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg)
                Warnings().append(text);
        });
    }
    void TearDown() override
    {
        qInstallMessageHandler(previous_);
        Warnings().clear();
    }
    // A case of its own gets a file of its own: QSettings keeps what it read of a path and reads
    // it again only if the file's size or time changed, which a rewrite within the same clock
    // tick to the same size does not show.
    QString File(int which = 0) const
    {
        return dir_.filePath(which ? QString("config-%1/settings.ini").arg(which) : QString("config/settings.ini"));
    }
    void Write(const QByteArray& bytes, int which = 0) const
    {
        QDir().mkpath(QFileInfo(File(which)).path());
        QFile file(File(which));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir_;
    QtMessageHandler previous_ = nullptr;
};

TEST_F(SoundSettingsFile, AFirstLaunchGivesTheStartValuesAndEverySavedSetComesBack)
{
    EXPECT_EQ(SoundSettings(File()).Load(kStart), kStart);
    EXPECT_EQ(SoundSettings(File()).Load(kOpposite), kOpposite);
    EXPECT_FALSE(QFileInfo::exists(File())) << "reading writes nothing";
    for (int bits = 0; bits < 8; ++bits) {
        const SoundSwitches kept{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        ASSERT_TRUE(SoundSettings(File()).Save(kept));
        EXPECT_EQ(SoundSettings(File()).Load(kStart), kept) << bits; // as at the next launch
    }
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().join('\n').toStdString();
}

TEST_F(SoundSettingsFile, ADamagedOrOtherShapedFileGivesTheStartValuesWithOneWarningAndIsReplacedAtTheNextChange)
{
    const QByteArray good = "[sound]\nstart=false\nmusic=true\nclear=false\n";
    ASSERT_NO_FATAL_FAILURE(Write(good));
    ASSERT_EQ(SoundSettings(File()).Load(kStart), kOpposite) << "the good file, as a reference";
    const QByteArray bad[] = {
        "",                                                       // empty
        QByteArray("\x00\x01\xff\xfe[[[sound\n=\n", 16),          // garbage
        "[sound]\nstart=false\nmusic=true\n",                     // a switch missing
        "[sound]\nstart=false\nmusic=maybe\nclear=false\n",       // not true or false
        "[sound]\nstart=false\nmusic=1\nclear=false\n",           // a number is not a switch either
        "[sound]\nstart=false, true\nmusic=true\nclear=false\n",  // a list
        "{\"sound\": {\"start\": false, \"music\": true}}",      // another format
        "[other]\nstart=false\nmusic=true\nclear=false\n",        // another group
#ifndef _WIN32 // where QSettings reads an INI file's names without regard to case, this is the group
        "[Sound]\nstart=false\nmusic=true\nclear=false\n",        // the group's name in capitals
#endif
        "[sound]\nstart=no\nmusic=yes\nclear=True\n",             // words of other programs
        "; my own note\nmusic=true\n",                            // no group at all
    };
    int which = 0;
    for (const QByteArray& bytes : bad) {
        ++which;
        ASSERT_NO_FATAL_FAILURE(Write(bytes, which));
        Warnings().clear();
        {
            const SoundSettings read(File(which));
            EXPECT_EQ(read.Load(kStart), kStart) << bytes.toStdString();
            EXPECT_EQ(read.Load(kStart), kStart) << bytes.toStdString();
        }
        ASSERT_EQ(Warnings().size(), 1) << bytes.toStdString() << Warnings().join('\n').toStdString();
        EXPECT_TRUE(Warnings()[0].contains(QDir::toNativeSeparators(File(which)))) << Warnings()[0].toStdString();
        QFile kept(File(which));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), bytes) << "left as it is until a switch changes";
        kept.close(); // Windows replaces no file that is open without sharing its deletion
        SoundSettings settings(File(which));
        ASSERT_TRUE(settings.Save(kOpposite)) << bytes.toStdString();
        EXPECT_EQ(SoundSettings(File(which)).Load(kStart), kOpposite) << "replaced: " << bytes.toStdString();
    }
    // A folder where the file should be cannot be read.
    QFile::remove(File());
    ASSERT_TRUE(QDir().mkpath(File()));
    EXPECT_EQ(SoundSettings(File()).Load(kStart), kStart);
}

TEST_F(SoundSettingsFile, AFileThatCannotBeWrittenCostsOneWarningAndNothingElse)
{
    // The config folder's place is taken by a file: nothing can be made under it.
    const QString blocked = dir_.filePath("blocked");
    {
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    SoundSettings settings(blocked + "/tavimo/settings.ini");
    EXPECT_FALSE(settings.Save(kOpposite));
    EXPECT_FALSE(settings.Save(kStart));
    EXPECT_EQ(settings.Load(kStart), kStart);
    ASSERT_EQ(Warnings().size(), 1) << Warnings().join('\n').toStdString();
    EXPECT_TRUE(Warnings()[0].contains("settings")) << Warnings()[0].toStdString();
    EXPECT_EQ(QFileInfo(blocked).size(), 0) << "the file in the way is left alone";
}

TEST(SoundSettingsPlace, TheConfigFolderApartFromTheRecords)
{
    const QFileInfo settings(SoundSettings::DefaultFile()), records(BestTimes::DefaultFile());
    EXPECT_EQ(settings.fileName(), "settings.ini");
    EXPECT_NE(settings.absolutePath(), records.absolutePath());
#ifdef _WIN32
    // The user's local application data (Windows reads no XDG_CONFIG_HOME).
    EXPECT_TRUE(settings.absolutePath().startsWith(QDir::homePath() + "/AppData/Local/", Qt::CaseInsensitive))
#else
    EXPECT_TRUE(settings.absolutePath().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")))
#endif
        << settings.absoluteFilePath().toStdString();
}

}  // namespace
}  // namespace tavimo
