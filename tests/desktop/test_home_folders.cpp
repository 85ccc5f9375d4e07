// Where the game keeps the player's files: the user's own folders, never the program's, and
// folders named in any script (a profile such as C:\users\张三), with the lock and the switches.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "records/best_times.h"
#include "desktop/sound_settings.h"
#include "support/warning_catcher.h"

namespace tavimo {
namespace {

using Warnings = WarningCatcher; // the warnings given while it lives

const SoundSwitches kSwitches{false, true, false}; // not the first launch's

TEST(HomeFolders, RecordsTheirLockAndTheSwitchesWorkInAFolderNamedInChinese)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString home = dir.filePath(QString::fromUtf8("张三/应用数据/tavimo"));
    const QString records = home + "/best-times.json";
    Warnings warnings;
    {
        BestTimes store(records);
        EXPECT_TRUE(store.Add(40, std::nullopt));
        EXPECT_TRUE(store.Add(30, 7u));
    }
    EXPECT_TRUE(QFileInfo(records).isFile());
    BestTimes reader(records);
    EXPECT_EQ(reader.Best(std::nullopt), 40);
    EXPECT_EQ(reader.Best(7u), 30);

    // The lock is taken at that path too: held by another, the save waits and gives up, and
    // says so naming the lock as the system writes paths.
    {
        QLockFile other(records + ".lock");
        ASSERT_TRUE(other.tryLock(0));
        BestTimes blocked(records, std::chrono::milliseconds(100));
        EXPECT_FALSE(blocked.Add(20, std::nullopt));
        ASSERT_EQ(warnings.Lines().size(), 1) << warnings.Lines().join('\n').toStdString();
        EXPECT_TRUE(warnings.Lines()[0].contains(QDir::toNativeSeparators(records + ".lock")))
            << warnings.Lines()[0].toStdString();
    }
    EXPECT_TRUE(BestTimes(records).Add(20, std::nullopt)) << "the lock is free again";
    EXPECT_EQ(BestTimes(records).Best(std::nullopt), 20);

    SoundSettings settings(home + "/settings.ini");
    EXPECT_TRUE(settings.Save(kSwitches));
    EXPECT_EQ(SoundSettings(home + "/settings.ini").Load(SoundSwitches{}), kSwitches);
    EXPECT_EQ(warnings.Lines().size(), 1) << warnings.Lines().join('\n').toStdString();
}

TEST(HomeFolders, MessagesNamePathsAsTheSystemWritesThem)
{
    // A folder where the records file should be: left alone, with one warning naming it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString records = dir.filePath(QString::fromUtf8("张三/best-times.json"));
    ASSERT_TRUE(QDir().mkpath(records));
    Warnings warnings;
    BestTimes store(records);
    EXPECT_FALSE(store.Add(40, std::nullopt));
    ASSERT_FALSE(warnings.Lines().isEmpty());
    const QString line = warnings.Lines()[0];
    EXPECT_TRUE(line.contains(QDir::toNativeSeparators(records))) << line.toStdString();
#ifdef _WIN32
    EXPECT_FALSE(line.contains('/')) << line.toStdString();
#endif
}

TEST(HomeFolders, RecordsAndSwitchesLiveInTheUsersFoldersNeverBesideTheProgram)
{
    const QString records = BestTimes::DefaultFile(), switches = SoundSettings::DefaultFile();
    const QString home = QDir::homePath() + '/', program = QCoreApplication::applicationDirPath() + '/';
    for (const QString& file : {records, switches}) {
        EXPECT_TRUE(file.startsWith(home, Qt::CaseInsensitive)) << file.toStdString();
        EXPECT_FALSE(file.startsWith(program, Qt::CaseInsensitive)) << file.toStdString();
    }
    // A run in a profile of a given name (the Windows tests use one in Chinese) really uses it.
    const QString profile = qEnvironmentVariable("TAVIMO_TEST_PROFILE_NAME");
    if (!profile.isEmpty()) {
        EXPECT_EQ(QFileInfo(QDir::homePath()).fileName(), profile) << QDir::homePath().toStdString();
    }
    Warnings warnings;
    EXPECT_TRUE(BestTimes(records).Add(50, std::nullopt));
    EXPECT_EQ(BestTimes(records).Best(std::nullopt), 50);
    EXPECT_TRUE(SoundSettings(switches).Save(kSwitches));
    EXPECT_EQ(SoundSettings(switches).Load(SoundSwitches{}), kSwitches);
    EXPECT_TRUE(warnings.Lines().isEmpty()) << warnings.Lines().join('\n').toStdString();
}

}  // namespace
}  // namespace tavimo
