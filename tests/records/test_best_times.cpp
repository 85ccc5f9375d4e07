// The best-times records: kept across restarts, apart for fixed seeds, safe from damaged files,
// unwritable folders, full disks, links and other copies of the game writing at the same moment.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <tuple>

#include <gtest/gtest.h>

#include "records/best_times.h"
#include "best_times_fixture.h"

#include <QScopeGuard>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tavimo {
namespace {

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

// A finished game's best time comes from the read its save made, not from a second read.
TEST_F(BestTimesStore, BestKnownIsWhatTheLastSaveSawWithoutReadingAgain)
{
    BestTimes(File()).Add(40, std::nullopt, kMonday);
    BestTimes mine(File());
    ASSERT_TRUE(mine.Add(50, std::nullopt, kMonday.addSecs(5)));
    EXPECT_EQ(mine.BestKnown(std::nullopt), 40) << "the save merged what the file held";
    BestTimes(File()).Add(20, std::nullopt, kMonday.addSecs(9)); // another copy, afterwards
    EXPECT_EQ(mine.BestKnown(std::nullopt), 40) << "the file is not read again";
    EXPECT_EQ(mine.Best(std::nullopt), 20) << "Best reads it";
}

TEST_F(BestTimesStore, DamagedOrForeignFileIsIgnoredWithOneWarningAndSetAside)
{
    const std::pair<const char*, QByteArray> cases[] = {
        {"binary junk", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)},
        {"cut short", R"({"format":"tavimo-best-times","version":1,"normal":[{"seconds":3)"},
        {"someone else's json", R"({"highscores":[1,2,3]})"},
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

// What a save into the records folder came to: whether Add said it kept the record, the session's
// best after it, and the warnings about the records.
struct SaveOutcome {
    bool added = true;
    int best = -1;
    int warnings = -1;
};

#ifdef Q_OS_UNIX
// Root writes into any folder, so there the save is tried by a second copy of the records keeping
// that runs as the unprivileged user nobody, the records folder being nobody's own. The copy
// runs from `folder`, not the build tree, which may lie where nobody cannot reach (root's home).
constexpr uid_t kNobody = 65534; // nobody and nogroup on Debian

// setpriv's arguments that run the rest of its command line as nobody.
QStringList AsNobody()
{
    const QString id = QString::number(kNobody);
    return {"--reuid=" + id, "--regid=" + id, "--clear-groups", "--"};
}

// Whether this root may become nobody at all: not where it is root only in a user namespace
// that maps no other user. Says why not in `why`.
bool CanBecomeNobody(std::string& why)
{
    QProcess probe;
    probe.start("setpriv", AsNobody() + QStringList{"true"});
    if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
        return true;
    const QString said = QString::fromUtf8(probe.readAllStandardError()).trimmed();
    why = (said.isEmpty() ? probe.errorString() : said).toStdString();
    return false;
}

SaveOutcome AddAsNobody(const QString& folder, const QString& records, const QString& file, int seconds)
{
    SaveOutcome outcome;
    const QString writer = folder + "/records_writer";
    if (!QFile::copy(QStringLiteral(TAVIMO_RECORDS_WRITER), writer)
        || ::chmod(QFile::encodeName(writer).constData(), 0755) != 0
        || ::chmod(QFile::encodeName(folder).constData(), 0711) != 0
        || ::chown(QFile::encodeName(records).constData(), kNobody, kNobody) != 0
        || ::chown(QFile::encodeName(file).constData(), kNobody, kNobody) != 0) {
        ADD_FAILURE() << "could not hand the records folder to nobody: " << std::strerror(errno);
        return outcome;
    }
    QProcess copy;
    copy.setWorkingDirectory(folder);
    // Under the sanitizers the leak check's suppressions lie in the checkout, which nobody may not
    // read: the copy is not what that check is for.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    copy.setProcessEnvironment(environment);
    copy.start("setpriv", AsNobody() + QStringList{writer, "--add-once", file, QString::number(seconds)});
    if (!copy.waitForFinished(30000) || copy.exitStatus() != QProcess::NormalExit || copy.exitCode() != 0) {
        ADD_FAILURE() << "the copy run as nobody (setpriv, from util-linux) did not finish: "
                      << copy.errorString().toStdString() << "\n" << copy.readAllStandardError().toStdString();
        return outcome;
    }
    const QStringList said = QString::fromUtf8(copy.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    const QStringList warned = QString::fromUtf8(copy.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    if (said.size() != 2 || !said[1].startsWith("best ")) {
        ADD_FAILURE() << "the copy said: " << said.join(" | ").toStdString();
        return outcome;
    }
    outcome.added = said[0] == "added";
    outcome.best = said[1].mid(5).toInt();
    outcome.warnings = static_cast<int>(warned.filter("best times").size());
    return outcome;
}
#endif

TEST_F(BestTimesStore, ReadOnlyFolderCostsOneWarningAndLeavesTheOldFile)
{
    BestTimes(File()).Add(30, std::nullopt, kMonday);
    const QString records = folder.filePath("records");
    QFile::setPermissions(records, QFile::ReadOwner | QFile::ExeOwner);
    const auto writable = qScopeGuard([&] {
        QFile::setPermissions(records, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    QFile probe(folder.filePath("records/probe"));
    const bool writesAnyway = probe.open(QIODevice::WriteOnly);
    probe.close();
    probe.remove();

    SaveOutcome outcome;
    if (!writesAnyway) {
        BestTimes store(File());
        outcome.added = store.Add(20, std::nullopt, kMonday);
        outcome.best = store.Best(std::nullopt).value_or(-1);
        outcome.warnings = WarningCatcher::AboutBestTimes();
    } else {
#ifdef Q_OS_UNIX
        ASSERT_EQ(::geteuid(), 0u) << "only root writes into a read-only folder";
        std::string why;
        if (!CanBecomeNobody(why))
            GTEST_SKIP() << "root here cannot become an unprivileged user: " << why;
        outcome = AddAsNobody(folder.path(), records, File(), 20);
#else
        GTEST_SKIP() << "a read-only folder takes new files here";
#endif
    }
    EXPECT_FALSE(outcome.added);
    EXPECT_EQ(outcome.best, 20) << "the time still counts in this session";
    EXPECT_EQ(BestTimes(File()).Best(std::nullopt), 30) << "the file on disk is whole";
    EXPECT_EQ(outcome.warnings, 1);
}

TEST_F(BestTimesStore, EqualTimesRankByDate)
{
    {
        BestTimes first(File()), second(File());
        first.Add(30, std::nullopt, kMonday.addDays(2));
        second.Add(30, std::nullopt, kMonday.addMSecs(1));
        first.Add(30, std::nullopt, kMonday);
        second.Add(30, std::nullopt, kMonday.addDays(1));
    }
    EXPECT_EQ(BestTimes(File()).Records(std::nullopt),
              (QList<BestTimes::Record>{{30, kMonday}, {30, kMonday.addMSecs(1)}, {30, kMonday.addDays(1)}, {30, kMonday.addDays(2)}}));
}

TEST_F(BestTimesStore, OfOneSeedTooManyTheLeastRecentlyPlayedGoes)
{
    // Seed numbers run against the order of play: only the date decides.
    QJsonObject seeded;
    for (int i = 0; i <= BestTimes::kSeedsKept; ++i) {
        const QJsonObject record{{"seconds", 10}, {"date", kMonday.addDays(i).toString(Qt::ISODate)}};
        seeded.insert(QString::number(1000 - i), QJsonArray{record});
    }
    Write(QJsonDocument(QJsonObject{{"format", "tavimo-best-times"}, {"version", 1}, {"normal", QJsonArray{}}, {"seeded", seeded}}).toJson());
    BestTimes store(File());
    EXPECT_TRUE(store.Records(1000u).isEmpty()) << "the hundred-and-first seed, played longest ago";
    EXPECT_EQ(store.Records(999u), (QList<BestTimes::Record>{{10, kMonday.addDays(1)}})) << "the hundredth";
    EXPECT_EQ(store.Best(1000u - BestTimes::kSeedsKept), 10) << "the latest";
}

TEST_F(BestTimesStore, LeftoverTemporaryFilesOfASaveAreRemovedAtTheNextSave)
{
    BestTimes(File()).Add(30, std::nullopt, kMonday);
    QFile written(File());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray records = written.readAll();
    written.close(); // Windows replaces no file that is open without sharing its deletion
    // Names as a save's temporary file gets them, then a player's own files and ones not ours.
    const std::pair<QString, QByteArray> leftovers[] = {
        {"best-times.json.AbqRcd", records}, {"best-times.json.XyZwvU", ""}, {"best-times.json.kLmnoP", records.left(20)}};
    const std::pair<QString, QByteArray> others[] = {
        {"best-times.json.backup", records},
#ifndef _WIN32 // where names differ by case alone
        {"best-times.json.BACKUP", records},
#endif
        {"best-times.json.AbcDef", "notes"},
        {"best-times.json.ab-12c", records}, {"best-times.json.notes", records}, {"best-times.json.damaged", "{"}};
    QStringList expected = {"best-times.json"};
    for (const auto& [name, bytes] : leftovers)
        Write(name, bytes);
    for (const auto& [name, bytes] : others) {
        Write(name, bytes);
        expected << name;
    }
    EXPECT_TRUE(BestTimes(File()).Add(20, std::nullopt, kMonday)) << WarningCatcher::caught().join('\n').toStdString();
    expected.sort();
    EXPECT_EQ(FilesIn(folder.filePath("records")), expected.join(' ').toStdString());
}

TEST_F(BestTimesStore, TwoProcessesAddingAtTheSameMomentKeepEveryRecord)
{
    // Each Add is a copy of the game finishing a game: both copies, many times over, at once.
    constexpr int kEach = 40;
    QObject owner;
    const QString go = folder.filePath("go");
    QProcess* a = StartWriter(owner, {File(), "1", QString::number(kEach), "--ready", folder.filePath("ready-a"), "--go", go});
    QProcess* b = StartWriter(owner, {File(), QString::number(kEach + 1), QString::number(kEach), "--ready", folder.filePath("ready-b"), "--go", go});
    QDir().mkpath(folder.filePath("records"));
    for (int i = 0; i < 3000 && !(QFile::exists(folder.filePath("ready-a")) && QFile::exists(folder.filePath("ready-b"))); ++i)
        QThread::msleep(10);
    QFile(go).open(QIODevice::WriteOnly);
    for (QProcess* p : {a, b}) {
        ASSERT_TRUE(p->waitForFinished(120000)) << p->errorString().toStdString();
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    BestTimes records(File());
    QList<std::uint32_t> lost;
    for (std::uint32_t seed = 1; seed <= 2 * kEach; ++seed)
        if (records.Best(seed) != 1)
            lost.append(seed);
    EXPECT_TRUE(lost.isEmpty()) << lost.size() << " records lost, the first of seed " << (lost.isEmpty() ? 0 : lost[0]);
    EXPECT_EQ(FilesIn(folder.filePath("records")), "best-times.json")
        << "no lock or temporary file left";
}

TEST_F(BestTimesStore, ALockHeldTooLongGivesUpWithOneWarningAndAKilledHoldersLockIsTakenOver)
{
    BestTimes(File()).Add(30, std::nullopt, kMonday);
    QObject owner;
    QProcess* holder = StartWriter(owner, {"--hold-lock", File()});
    ASSERT_TRUE(holder->waitForReadyRead(30000)) << holder->errorString().toStdString();
    ASSERT_EQ(holder->readAllStandardOutput().trimmed(), "locked"); // "\r\n" on Windows

    // The wait is the seam's, not the game's: giving up is the same after any wait.
    BestTimes blocked(File(), std::chrono::milliseconds(50));
    EXPECT_FALSE(blocked.Add(20, std::nullopt, kMonday)) << "gives up rather than freezing the window";
    EXPECT_EQ(WarningCatcher::AboutBestTimes(), 1);
    EXPECT_TRUE(WarningCatcher::caught().join("").contains("locked"));
    EXPECT_EQ(blocked.Best(std::nullopt), 20) << "the session keeps it";

    holder->kill();
    ASSERT_TRUE(holder->waitForFinished(30000));
    ASSERT_TRUE(QFile::exists(File() + ".lock")) << "a killed copy leaves its lock behind";
    WarningCatcher::caught().clear();
    EXPECT_TRUE(BestTimes(File()).Add(40, std::nullopt, kMonday));
    EXPECT_EQ(WarningCatcher::AboutBestTimes(), 0);
    EXPECT_EQ(BestTimes(File()).Records(std::nullopt).size(), 2);
}

// Fault: an empty or garbage lock file younger than 10 s blocked every save for 1.5 s, and the
// warning blamed another copy of the game. A lock file that names no copy is taken over.
TEST_F(BestTimesStore, ALockNamingNoCopyIsTakenOver)
{
    int seconds = 30;
    for (const QByteArray& lock : {QByteArray(), QByteArray("garbage\n\x01\x02\n"), QByteArray("-5\ntavimo\n")}) {
        Write("best-times.json.lock", lock);
        EXPECT_TRUE(BestTimes(File()).Add(++seconds, std::nullopt, kMonday)) << lock.toStdString();
        EXPECT_EQ(WarningCatcher::caught().join('\n').toStdString(), "");
        EXPECT_FALSE(QFile::exists(File() + ".lock")) << lock.toStdString();
    }
    EXPECT_EQ(BestTimes(File()).Records(std::nullopt).size(), 3);
}

#ifndef Q_OS_WIN
// Fault: with HOME unset the records went to "//.local/share/…" (as root the game made
// /.local), and a relative HOME or XDG_DATA_HOME made them follow the working folder.
TEST_F(BestTimesStore, RecordsWithoutAnAbsoluteHomeAreKeptForTheSessionWithOneWarning)
{
    const QByteArray home = qgetenv("HOME"), data = qgetenv("XDG_DATA_HOME");
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    struct Case { const char* home; const char* data; } cases[] = {
        {nullptr, nullptr}, {"", ""}, {"relative/home", nullptr}, {"home", "data"}, {nullptr, "relative/data"}};
    for (const Case& c : cases) {
        const auto set = [](const char* name, const char* value) { value ? qputenv(name, value) : qunsetenv(name); };
        set("HOME", c.home);
        set("XDG_DATA_HOME", c.data);
        const std::string label = std::string(c.home ? c.home : "(unset)") + ", " + (c.data ? c.data : "(unset)");
        EXPECT_EQ(BestTimes::DefaultFile(), QString()) << label;
        BestTimes store;
        EXPECT_FALSE(store.Add(30, std::nullopt, kMonday)) << label;
        EXPECT_FALSE(store.Add(20, std::nullopt, kMonday)) << label;
        EXPECT_EQ(store.Best(std::nullopt), 20) << label << ": still counts for this session";
        EXPECT_EQ(WarningCatcher::caught().size(), 1) << label;
        EXPECT_TRUE(WarningCatcher::caught().value(0).contains("kept for this session only")) << label;
        WarningCatcher::caught().clear();
    }
    // A relative XDG_DATA_HOME beside an absolute HOME never makes a relative folder either.
    qputenv("HOME", folder.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", "relative/data");
    const QString file = BestTimes::DefaultFile();
    EXPECT_TRUE(file.isEmpty() || QDir::isAbsolutePath(file)) << file.toStdString();
    EXPECT_EQ(FilesIn(folder.path()), "") << "nothing made under the working folder";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).join(' ').toStdString(), "");
    QDir::setCurrent(working);
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", data);
}
#endif

#ifdef Q_OS_UNIX
TEST_F(BestTimesStore, ADiskFillingUpPartWayLeavesTheOldFileAsItWasAndAddFails)
{
    BestTimes seeded(File());
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(seeded.Add(30 + i, std::nullopt, kMonday.addDays(i)));
    QFile old(File());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();
    ASSERT_GT(before.size(), 512);

    // Writes stop at 512 bytes: room for the lock, not for the records.
    QObject owner;
    QProcess* writer = StartWriter(owner, {File(), "7", "1", "--file-size-limit", "512"});
    ASSERT_TRUE(writer->waitForFinished(30000)) << writer->errorString().toStdString();
    EXPECT_EQ(writer->exitCode(), 1) << "Add reports the failure";
    const QStringList lines = QString::fromLocal8Bit(writer->readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith("tavimo: could not save the best times to " + File() + ": File too large"))
        << lines[0].toStdString();

    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);
    EXPECT_EQ(FilesIn(folder.filePath("records")), "best-times.json")
        << "no temporary file left";
    EXPECT_EQ(BestTimes(File()).Best(std::nullopt), 30);
}

// Fault: a lock file that could not be made (a full disk, a read-only folder) was reported
// without the system's reason. Here the disk is full once the lock file is made.
TEST_F(BestTimesStore, ALockFailureIsWarnedWithTheSystemsReason)
{
    QObject owner;
    QProcess* writer = StartWriter(owner, {File(), "7", "1", "--file-size-limit", "8"});
    ASSERT_TRUE(writer->waitForFinished(30000)) << writer->errorString().toStdString();
    EXPECT_EQ(writer->exitCode(), 1);
    const QStringList lines = QString::fromLocal8Bit(writer->readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "tavimo: could not save the best times to " + File() + ": cannot make the lock file " + File()
                            + ".lock: File too large");
}

// Whoever runs the game: a records path that is not a regular file is neither read nor written
// through, and nothing blocks on a pipe.
TEST_F(BestTimesStore, ARecordsPathThatIsNotARegularFileIsLeftAloneWithOneWarning)
{
    const QString records = folder.filePath("records");
    const QString elsewhere = folder.filePath("elsewhere.json");
    const QByteArray elsewhereBytes =
        R"({"format":"tavimo-best-times","version":1,"normal":[{"seconds":5,"date":"2026-12-14T09:30:00Z"}],"seeded":{}})";
    const auto fifo = [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; };
    const auto link = [&](const QString& target) { return QFile::link(target, File()); };
    const std::pair<const char*, std::function<bool()>> cases[] = {
        {"a link to a pipe", [&] { return fifo(records + "/pipe") && link(records + "/pipe"); }},
        {"a pipe", [&] { return fifo(File()); }},
        {"a folder", [&] { return QDir().mkpath(File()); }},
        {"a link to a records file elsewhere", [&] { return link(elsewhere); }},
        {"a link to nothing", [&] { return link(records + "/missing.json"); }},
        {"a link to a device", [&] { return link("/dev/null"); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        QDir(records).removeRecursively();
        QDir().mkpath(records);
        QFile out(elsewhere);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(elsewhereBytes);
        out.close();
        ASSERT_TRUE(make());
        const auto standing = [&] {
            const QFileInfo info(File());
            struct stat target {};
            const bool hasTarget = ::stat(QFile::encodeName(File()).constData(), &target) == 0;
            return std::tuple{info.isSymLink(), info.symLinkTarget(), hasTarget ? target.st_mode & S_IFMT : 0u,
                              QDir(records).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)};
        };
        const auto before = standing();
        WarningCatcher::caught().clear();

        BestTimes store(File());
        EXPECT_EQ(store.Best(std::nullopt), std::nullopt);
        EXPECT_FALSE(store.Add(20, std::nullopt, kMonday));
        EXPECT_FALSE(store.Add(10, std::nullopt, kMonday));
        EXPECT_EQ(store.Best(std::nullopt), 10) << "the session keeps them";
        EXPECT_EQ(WarningCatcher::AboutBestTimes(), 1) << WarningCatcher::caught().join("\n").toStdString();

        EXPECT_TRUE(standing() == before) << "the path and whatever it points to are untouched";
        QFile in(elsewhere);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), elsewhereBytes);
    }
}
#endif

}  // namespace
}  // namespace tavimo
