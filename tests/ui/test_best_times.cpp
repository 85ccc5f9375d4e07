// Best times: kept across restarts, apart for fixed seeds, safe from damaged files and unwritable folders.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>

#include "window_fixture.h"

namespace tavimo {
namespace {

// Collects the warnings Qt would print on stderr.
class WarningCatcher {
public:
    WarningCatcher() { previous_ = qInstallMessageHandler(&Catch); }
    ~WarningCatcher()
    {
        qInstallMessageHandler(previous_);
        caught().clear();
    }
    static QStringList& caught()
    {
        static QStringList list;
        return list;
    }
    // Warnings about the records file.
    static int AboutBestTimes() { return static_cast<int>(caught().filter("best times").size()); }

private:
    static void Catch(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            caught().append(text);
    }
    QtMessageHandler previous_ = nullptr;
};

const QDateTime kMonday(QDate(2026, 12, 14), QTime(9, 30), Qt::UTC);

class BestTimesStore : public ::testing::Test {
protected:
    QString File() const { return folder.filePath("records/best-times.json"); }
    void Write(const QByteArray& bytes)
    {
        QDir().mkpath(folder.filePath("records"));
        QFile out(File());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    QTemporaryDir folder;
    WarningCatcher warnings;
};

TEST_F(BestTimesStore, RecordsSurviveARestartFastestFirstAndSeedsApart)
{
    {
        BestTimes store(File());
        EXPECT_EQ(store.Best(std::nullopt), std::nullopt) << "no file yet";
        EXPECT_TRUE(store.Add(40, std::nullopt, kMonday));
        EXPECT_TRUE(store.Add(35, std::nullopt, kMonday.addSecs(60)));
        EXPECT_TRUE(store.Add(12, 99u, kMonday.addSecs(120)));
        for (int i = 0; i < BestTimes::kKept; ++i)
            EXPECT_TRUE(store.Add(50 + i, std::nullopt, kMonday.addDays(1)));
    }
    BestTimes restarted(File());
    EXPECT_EQ(restarted.Best(std::nullopt), 35);
    EXPECT_EQ(restarted.Best(99u), 12);
    EXPECT_EQ(restarted.Best(7u), std::nullopt);
    const QList<BestTimes::Record> normal = restarted.Records(std::nullopt);
    ASSERT_EQ(normal.size(), BestTimes::kKept) << "only the fastest are kept";
    EXPECT_EQ(normal[0], (BestTimes::Record{35, kMonday.addSecs(60)}));
    EXPECT_EQ(normal[1], (BestTimes::Record{40, kMonday}));
    EXPECT_EQ(normal.back().seconds, 57);
    EXPECT_EQ(WarningCatcher::AboutBestTimes(), 0);
}

TEST_F(BestTimesStore, TwoRunningCopiesDoNotLoseEachOthersRecords)
{
    BestTimes first(File()), second(File());
    EXPECT_EQ(first.Best(std::nullopt), std::nullopt);
    EXPECT_EQ(second.Best(std::nullopt), std::nullopt);
    first.Add(30, std::nullopt, kMonday);
    EXPECT_EQ(second.Best(std::nullopt), 30) << "the other copy's record shows";
    second.Add(45, std::nullopt, kMonday.addSecs(5));
    first.Add(50, std::nullopt, kMonday.addSecs(9));
    EXPECT_EQ(BestTimes(File()).Records(std::nullopt).size(), 3);
}

TEST_F(BestTimesStore, DamagedOrForeignFileIsIgnoredWithOneWarningAndSetAside)
{
    const std::pair<const char*, QByteArray> cases[] = {
        {"binary junk", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)},
        {"cut short", R"({"format":"tavimo-best-times","version":1,"normal":[{"seconds":3)"},
        {"someone else's json", R"({"highscores":[1,2,3]})"},
        {"a later version", R"({"format":"tavimo-best-times","version":2,"normal":[],"seeded":{}})"},
        {"negative time", R"({"format":"tavimo-best-times","version":1,"normal":[{"seconds":-5,"date":"2026-12-14T09:30:00Z"}],"seeded":{}})"},
        {"bad date", R"({"format":"tavimo-best-times","version":1,"normal":[{"seconds":5,"date":"yesterday"}],"seeded":{}})"},
        {"seed not a number", R"({"format":"tavimo-best-times","version":1,"normal":[],"seeded":{"x":[]}})"},
        {"far too large", QByteArray(2 << 20, ' ')},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        QFile::remove(File() + ".damaged");
        Write(bytes);
        WarningCatcher::caught().clear();
        BestTimes store(File());
        EXPECT_EQ(store.Best(std::nullopt), std::nullopt);
        EXPECT_EQ(store.Best(99u), std::nullopt);
        EXPECT_TRUE(store.Add(20, std::nullopt, kMonday));
        EXPECT_TRUE(store.Add(25, std::nullopt, kMonday));
        EXPECT_EQ(WarningCatcher::AboutBestTimes(), 1) << WarningCatcher::caught().join("\n").toStdString();

        QFile aside(File() + ".damaged");
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly)) << "the old file is kept aside";
        EXPECT_EQ(aside.readAll(), bytes);
        EXPECT_EQ(BestTimes(File()).Best(std::nullopt), 20) << "and a good file replaces it";
    }
}

TEST_F(BestTimesStore, UnwritableFolderCostsOneWarningAndKeepsTheSessionsRecords)
{
    // The data folder cannot be made: a file stands where it should be.
    Write("");
    BestTimes store(folder.filePath("records/best-times.json/inside/best-times.json"));
    EXPECT_FALSE(store.Add(30, std::nullopt, kMonday));
    EXPECT_FALSE(store.Add(20, std::nullopt, kMonday));
    EXPECT_EQ(store.Best(std::nullopt), 20) << "still counts for this session";
    EXPECT_EQ(WarningCatcher::AboutBestTimes(), 1);
}

TEST_F(BestTimesStore, ReadOnlyFolderCostsOneWarningAndLeavesTheOldFile)
{
    BestTimes(File()).Add(30, std::nullopt, kMonday);
    QFile::setPermissions(folder.filePath("records"), QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(folder.filePath("records/probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        QFile::setPermissions(folder.filePath("records"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "this user writes into read-only folders (root)";
    }
    BestTimes store(File());
    EXPECT_FALSE(store.Add(20, std::nullopt, kMonday));
    EXPECT_EQ(store.Best(std::nullopt), 20);
    EXPECT_EQ(BestTimes(File()).Best(std::nullopt), 30) << "the file on disk is whole";
    EXPECT_EQ(WarningCatcher::AboutBestTimes(), 1);
    QFile::setPermissions(folder.filePath("records"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class BestTimeInTheWindow : public testing::GameWindow {};

TEST_F(BestTimeInTheWindow, AFinishedGameShowsItsTimeFromTheNextStartOnAfterARestart)
{
    const QImage statusBefore = form->StatusBar1->grab().toImage();
    form->TBStartClick();
    EXPECT_FALSE(form->StatusPanel2->isVisible()) << "no record yet";
    EXPECT_EQ(form->StatusBar1->grab().toImage().copy(300, 0, 101, 19), statusBefore.copy(300, 0, 101, 19));
    Ticks(6);
    EndGame();
    EXPECT_EQ(form->StatusPanel2->text(), "最佳: 1s");
    EXPECT_TRUE(form->StatusPanel2->isVisible());

    Open(); // the program again
    EXPECT_FALSE(form->StatusPanel2->isVisible()) << "the status bar starts empty";
    form->TBStartClick();
    EXPECT_EQ(form->StatusPanel2->text(), "最佳: 1s");
    EXPECT_TRUE(form->StatusPanel2->isVisible());

    // Games from the clock do not compare with a replayed seed.
    Program.SeedOverride.reset();
    form->TBStartClick();
    EXPECT_FALSE(form->StatusPanel2->isVisible());
}

}  // namespace
}  // namespace tavimo
