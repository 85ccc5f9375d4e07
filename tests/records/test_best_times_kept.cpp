// The best-times records that come from elsewhere are kept: a later version's file, fields this
// version does not know, files set aside; and a save that takes long holds up no caller.
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>


#include "best_times_fixture.h"
#include "records/best_times.h"

namespace tavimo {
namespace {

QByteArray Read(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
}

QJsonObject ReadJson(const QString& path) { return QJsonDocument::fromJson(Read(path)).object(); }

TEST_F(BestTimesStore, ALaterVersionsFileIsLeftAsItIsAndTheSessionKeepsItsRecords)
{
    const QByteArray later = R"({"format":"tavimo-best-times","version":2,"normal":{"fastest":[3]},"medals":7})";
    Write(later);
    BestTimes store(File());
    EXPECT_EQ(store.Best(std::nullopt), std::nullopt);
    EXPECT_FALSE(store.Add(40, std::nullopt, kMonday)) << "not written";
    EXPECT_FALSE(store.Add(30, 7u, kMonday));
    EXPECT_EQ(store.Best(std::nullopt), 40) << "the session's records show";
    EXPECT_EQ(store.Records(7u), (QList<BestTimes::Record>{{30, kMonday}}));

    EXPECT_EQ(Read(File()), later) << "the file is left exactly as it is";
    EXPECT_EQ(FilesIn(folder.filePath("records")), "best-times.json") << "nothing set aside, no lock left";
    ASSERT_EQ(WarningCatcher::caught().size(), 1) << WarningCatcher::caught().join('\n').toStdString();
    const QString warning = WarningCatcher::caught().front();
    EXPECT_TRUE(warning.contains(QDir::toNativeSeparators(File())) && warning.contains("version 2")) << warning.toStdString();
}

TEST_F(BestTimesStore, FieldsThisVersionDoesNotKnowSurviveASaveWhereTheyStood)
{
    const QJsonObject achievements{{"first-game", "2026-12-01"}};
    const QJsonObject normal{{"seconds", 50}, {"date", "2026-12-13T08:00:00.000Z"}, {"moves", 31}};
    const QJsonObject seeded{{"seconds", 70}, {"date", "2026-12-13T09:00:00.000Z"}, {"hints", QJsonArray{1, 2}}};
    Write(QJsonDocument(QJsonObject{{"format", "tavimo-best-times"}, {"version", 1}, {"achievements", achievements},
                                    {"normal", QJsonArray{normal}}, {"seeded", QJsonObject{{"12", QJsonArray{seeded}}}}})
              .toJson());
    ASSERT_TRUE(BestTimes(File()).Add(40, std::nullopt, kMonday));
    ASSERT_TRUE(BestTimes(File()).Add(60, 12u, kMonday));

    const QJsonObject root = ReadJson(File());
    EXPECT_EQ(root.value("achievements").toObject(), achievements) << "at the top";
    const QJsonArray normals = root.value("normal").toArray();
    ASSERT_EQ(normals.size(), 2);
    EXPECT_FALSE(normals[0].toObject().contains("moves")) << "the new record has none";
    EXPECT_EQ(normals[1].toObject(), normal) << "in its record";
    const QJsonArray seeds = root.value("seeded").toObject().value("12").toArray();
    ASSERT_EQ(seeds.size(), 2);
    EXPECT_EQ(seeds[1].toObject(), seeded);
    EXPECT_EQ(WarningCatcher::AboutBestTimes(), 0);
}

TEST_F(BestTimesStore, ASecondDamagedFileIsSetAsideUnderANewNameAndTheFirstIsKept)
{
    const QByteArray damaged[] = {"{ first damage", "{ second damage", "{ third damage"};
    const QString asides[] = {File() + ".damaged", File() + ".damaged-2", File() + ".damaged-3"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Write(damaged[i]);
        WarningCatcher::caught().clear();
        BestTimes store(File());
        EXPECT_TRUE(store.Add(20 + i, std::nullopt, kMonday));
        ASSERT_EQ(WarningCatcher::caught().size(), 1);
        EXPECT_TRUE(WarningCatcher::caught().front().endsWith("moves it to " + QDir::toNativeSeparators(asides[i])))
            << WarningCatcher::caught().front().toStdString();
        for (int j = 0; j <= i; ++j)
            EXPECT_EQ(Read(asides[j]), damaged[j]) << "never overwritten";
        EXPECT_EQ(BestTimes(File()).Best(std::nullopt), 20 + i);
    }
}

TEST_F(BestTimesStore, ADamagedFileThatCannotBeSetAsideIsNotOverwritten)
{
    Write("{ damaged");
    // Every name it could go to is taken by something that is not a file.
    QDir().mkpath(File() + ".damaged");
    for (int n = 2; n <= 1000; ++n)
        QDir().mkpath(File() + ".damaged-" + QString::number(n));
    BestTimes store(File());
    EXPECT_FALSE(store.Add(20, std::nullopt, kMonday));
    EXPECT_EQ(Read(File()), "{ damaged");
    EXPECT_EQ(store.Best(std::nullopt), 20) << "the session keeps it";
    EXPECT_TRUE(WarningCatcher::caught().join('\n').contains("no free name")) << WarningCatcher::caught().join('\n').toStdString();
}

// The lock held by another copy stands for any slow save: the caller goes on at once.
TEST_F(BestTimesStore, ABackgroundSaveHoldsUpNoCallerAndFinishesWhenItCan)
{
    BestTimes(File()).Add(30, std::nullopt, kMonday);
    QObject owner;
    QProcess* holder = StartWriter(owner, {"--hold-lock", File()});
    ASSERT_TRUE(holder->waitForReadyRead(30000)) << holder->errorString().toStdString();

    BestTimes store(File(), std::chrono::seconds(20));
    EXPECT_EQ(store.Best(std::nullopt), 30);
    QElapsedTimer took;
    took.start();
    store.AddInBackground(20, std::nullopt, kMonday.addSecs(1));
    store.AddInBackground(25, std::nullopt, kMonday.addSecs(2));
    EXPECT_LT(took.elapsed(), 1000) << "waited for the lock";
    EXPECT_EQ(store.BestKnown(std::nullopt), 20) << "counts at once";
    EXPECT_EQ(store.Records(std::nullopt).size(), 3);
    EXPECT_EQ(BestTimes(File()).Best(std::nullopt), 30) << "not saved yet";

    holder->kill(); // its lock is left behind, and taken over
    ASSERT_TRUE(holder->waitForFinished(30000));
    store.WaitForSaves();
    EXPECT_EQ(BestTimes(File()).Records(std::nullopt).size(), 3);
    EXPECT_EQ(FilesIn(folder.filePath("records")), "best-times.json");
    EXPECT_EQ(WarningCatcher::AboutBestTimes(), 0);
}

// The saving thread ends while the caller keeps busy (as the window does, drawing): each save
// and the end of its thread leave the process running and the record in the file.
TEST_F(BestTimesStore, SavingThreadsEndSafelyWhileTheCallerKeepsBusy)
{
    BestTimes store(File());
    for (int round = 0; round < 30; ++round) {
        store.AddInBackground(100 - round, std::nullopt, kMonday.addSecs(round));
        QElapsedTimer busy; // long enough for a save and its thread's end
        busy.start();
        for (QStringList texts; busy.elapsed() < 50;) {
            texts.append(QString::number(busy.nsecsElapsed()).repeated(1 + texts.size() % 16));
            if (texts.size() > 1000)
                texts.clear();
        }
        store.WaitForSaves();
        ASSERT_EQ(BestTimes(File()).Best(std::nullopt), 100 - round) << "round " << round;
    }
    EXPECT_EQ(WarningCatcher::AboutBestTimes(), 0) << WarningCatcher::caught().join('\n').toStdString();
}

// The process ends while a save still waits: exit waits for it, and the record is in the file.
TEST_F(BestTimesStore, ASaveRunningAsTheProcessEndsIsFinishedFirst)
{
    QDir().mkpath(folder.filePath("records"));
    QObject owner;
    QProcess* holder = StartWriter(owner, {"--hold-lock", File()});
    ASSERT_TRUE(holder->waitForReadyRead(30000)) << holder->errorString().toStdString();
    QProcess* ending = StartWriter(owner, {"--save-at-exit", File()});
    EXPECT_FALSE(ending->waitForFinished(700)) << "ended without its save";
    holder->kill(); // the lock is free now (taken over)
    ASSERT_TRUE(ending->waitForFinished(30000));
    EXPECT_EQ(ending->exitCode(), 3) << ending->readAllStandardError().toStdString();
    EXPECT_EQ(BestTimes(File()).Best(std::nullopt), 20) << "the save finished before the process ended";
}

}  // namespace
}  // namespace tavimo
