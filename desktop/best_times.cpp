// Personal best times: reading, checking, merging and atomically writing the records file.
#include "desktop/best_times.h"

#include "desktop/warning.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tavimo {

namespace {

const QString kFormat = QStringLiteral("tavimo-best-times");
constexpr int kVersion = 1;
// Far above what kKept records for kSeedsKept seeds take; anything larger is not ours.
constexpr qint64 kMaxBytes = 1 << 20;
constexpr double kMaxSeconds = 1e9;
// A save takes milliseconds: a lock held longer than this by a live copy is given up on...
constexpr int kLockWaitMs = 1500;
// ...and one this old is left over (from a copy on another machine, or a reused process id).
constexpr int kStaleLockMs = 10000;
// A lock file naming no process for this long was not made by a copy that is still starting its save.
constexpr int kUnnamedLockMs = 200;

// The system's words for errno `error`.
QString SystemReason(int error)
{
    return error ? QString::fromLocal8Bit(std::strerror(error)) : QStringLiteral("unknown error");
}

// What stands at `path`, seen without following links: nothing, a regular
// file, or something else (then `why` says what).
enum class PathKind { Missing, Regular, Other };
PathKind KindAt(const QString& path, QString* why = nullptr)
{
    const QFileInfo info(path);
    const auto other = [&](const char* what) {
        if (why)
            *why = QString::fromLatin1(what);
        return PathKind::Other;
    };
    if (info.isSymLink())
        return other("a link, not a regular file");
    if (!info.exists())
        return PathKind::Missing;
    if (info.isDir())
        return other("a folder, not a regular file");
    if (!info.isFile())
        return other("not a regular file");
    return PathKind::Regular;
}

// Opens the records file for reading. On Unix the open itself refuses a link
// and never waits on a pipe, in case one took the file's place since it was looked at.
bool OpenForReading(QFile& in, QString& why)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(in.fileName()).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        why = QStringLiteral("not a regular file");
        return false;
    }
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        why = in.errorString();
        return false;
    }
    return true;
#else
    if (in.open(QIODevice::ReadOnly))
        return true;
    why = in.errorString();
    return false;
#endif
}

// Waits for the lock in short steps (QLockFile's own waits start at a tenth of a second). A copy
// writes its process id into the lock file right after making it: one that names no process for
// kUnnamedLockMs (empty or garbage, left by a copy killed at that moment or by something else) is
// taken over whatever its age. On failure `why` says what stands in the way.
bool TakeLock(QLockFile& lock, const QString& name, QString& why)
{
    lock.setStaleLockTime(kStaleLockMs);
    const QDeadlineTimer deadline(kLockWaitMs);
    QDeadlineTimer unnamed(QDeadlineTimer::Forever);
    for (errno = 0; !lock.tryLock(0); errno = 0) {
        const int error = errno; // QLockFile keeps the system's reason to itself
        if (lock.error() != QLockFile::LockFailedError) {
            why = QStringLiteral("cannot make the lock file %1: %2").arg(name, SystemReason(error));
            return false;
        }
        qint64 pid = 0;
        if (lock.getLockInfo(&pid, nullptr, nullptr))
            unnamed = QDeadlineTimer(QDeadlineTimer::Forever);
        else if (unnamed.isForever())
            unnamed.setRemainingTime(kUnnamedLockMs);
        else if (unnamed.hasExpired() && (errno = 0, lock.removeStaleLockFile()))
            continue;
        if (deadline.hasExpired()) {
            why = pid > 0 ? QStringLiteral("another copy of the game keeps %1 locked").arg(name)
                          : QStringLiteral("the lock file %1 names no copy of the game and cannot be removed: %2")
                                .arg(name, SystemReason(errno));
            return false;
        }
        QThread::msleep(5);
    }
    return true;
}

// Makes the written bytes durable, as far as the system can tell us they are.
bool SyncToDisk(QFileDevice& file)
{
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return false;
#else
    Q_UNUSED(file);
#endif
    return true;
}

QJsonArray ToJson(const QList<BestTimes::Record>& records)
{
    QJsonArray array;
    for (const BestTimes::Record& r : records)
        array.append(QJsonObject{{"seconds", r.seconds}, {"date", r.date.toUTC().toString(Qt::ISODateWithMs)}});
    return array;
}

// The records of one array, or nothing if any entry is not a record.
std::optional<QList<BestTimes::Record>> FromJson(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<BestTimes::Record> records;
    for (const QJsonValue& entry : value.toArray()) {
        const QJsonValue seconds = entry.toObject().value("seconds");
        const QJsonValue date = entry.toObject().value("date");
        if (!seconds.isDouble() || !date.isString())
            return std::nullopt;
        const double s = seconds.toDouble();
        if (s < 0 || s > kMaxSeconds || s != std::floor(s))
            return std::nullopt;
        const QDateTime when = QDateTime::fromString(date.toString(), Qt::ISODateWithMs);
        if (!when.isValid())
            return std::nullopt;
        records.append({static_cast<int>(s), when.toUTC()});
    }
    return records;
}

// The records of a whole file, or nothing (and what is wrong) if it is not a records file of this game.
std::optional<BestTimes::Table> Parse(const QByteArray& bytes, const char*& damage)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject root = doc.object();
    damage = "not a records file of this game";
    if (error.error != QJsonParseError::NoError || !doc.isObject() || root.value("format").toString() != kFormat ||
        root.value("version").toInt(-1) != kVersion)
        return std::nullopt;
    damage = "damaged records";
    BestTimes::Table table;
    const auto normal = FromJson(root.value("normal"));
    const QJsonValue seeded = root.value("seeded");
    if (!normal || !seeded.isObject())
        return std::nullopt;
    if (!normal->isEmpty())
        table[std::nullopt] = *normal;
    const QJsonObject bySeed = seeded.toObject();
    for (auto it = bySeed.begin(); it != bySeed.end(); ++it) {
        bool isNumber = false;
        const std::uint32_t seed = it.key().toUInt(&isNumber);
        const auto records = FromJson(it.value());
        if (!isNumber || !records)
            return std::nullopt;
        if (!records->isEmpty())
            table[seed] = *records;
    }
    return table;
}

}  // namespace

BestTimes::BestTimes(QString file) : file_(std::move(file)) {}

QString BestTimes::DefaultFile()
{
#ifndef Q_OS_WIN
    // Qt builds the folder from XDG_DATA_HOME or HOME as they are: with neither an absolute path
    // it would be "//.local/share/…" (HOME unset: the root folder, which root could even create)
    // or follow the working folder.
    if (!QDir::isAbsolutePath(qEnvironmentVariable("XDG_DATA_HOME")) && !QDir::isAbsolutePath(qEnvironmentVariable("HOME")))
        return {};
#endif
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir::isAbsolutePath(folder) ? folder + "/best-times.json" : QString();
}

std::optional<int> BestTimes::Best(std::optional<std::uint32_t> seed)
{
    const QList<Record> records = Records(seed);
    if (records.isEmpty())
        return std::nullopt;
    return records.front().seconds;
}

QList<BestTimes::Record> BestTimes::Records(std::optional<std::uint32_t> seed)
{
    Refresh();
    const auto it = table_.find(seed);
    return it == table_.end() ? QList<Record>{} : it->second;
}

bool BestTimes::Add(int seconds, std::optional<std::uint32_t> seed, const QDateTime& when)
{
    table_[seed].append({std::max(seconds, 0), when.toUTC()});
    return Save();
}

void BestTimes::Refresh()
{
    Merge(ReadFile());
    Trim();
}

BestTimes::Table BestTimes::ReadFile()
{
    if (file_.isEmpty())
        return {};
    const auto warn = [&](const QString& line) { WarnOnce(warnedRead_, line.toStdString()); };
    QString what;
    const PathKind kind = KindAt(file_, &what);
    leftAlone_ = kind == PathKind::Other;
    if (kind == PathKind::Missing)
        return {}; // no game finished yet
    if (leftAlone_) {
        warn(QStringLiteral("leaving %1 alone: it is %2; the best times are kept for this session only").arg(file_, what));
        return {};
    }
    const auto unusable = [&](const QString& why, bool setAside) {
        setAside_ = setAside;
        warn(QStringLiteral("ignoring the best times in %1: %2").arg(file_, why) +
             (setAside ? QStringLiteral("; the next record moves it to %1.damaged").arg(file_) : QString()));
        return Table{};
    };
    if (QFileInfo(file_).size() > kMaxBytes)
        return unusable("too large to be a records file", true);
    QFile in(file_);
    QString why;
    if (!OpenForReading(in, why))
        return unusable(why, false);
    const QByteArray bytes = in.read(std::min(in.size(), kMaxBytes) + 1); // no megabyte of room for a small file
    if (bytes.size() > kMaxBytes)
        return unusable("too large to be a records file", true);

    const char* damage = nullptr;
    std::optional<Table> table = Parse(bytes, damage);
    if (!table)
        return unusable(damage, true);
    setAside_ = false;
    return *std::move(table);
}

bool BestTimes::WriteFailed(const QString& why)
{
    WarnOnce(warnedWrite_, ("could not save the best times to " + file_ + ": " + why).toStdString());
    return false;
}

bool BestTimes::Save()
{
    if (file_.isEmpty()) {
        WarnOnce(warnedWrite_, "the best times are kept for this session only: no data folder (HOME and XDG_DATA_HOME "
                               "are unset or not absolute paths)");
        return false;
    }
    const QString folder = QFileInfo(file_).absolutePath();
    errno = 0;
    if (!QDir().mkpath(folder))
        return WriteFailed("cannot make the folder " + folder + ": " + SystemReason(errno));

    // Another copy reads, merges and writes only after this one is done.
    const QString lockName = file_ + ".lock";
    QString what;
    if (KindAt(lockName, &what) == PathKind::Other)
        return WriteFailed(QStringLiteral("the lock %1 is %2").arg(lockName, what));
    QLockFile lock(lockName);
    if (!TakeLock(lock, lockName, what))
        return WriteFailed(what);
    Refresh();
    if (leftAlone_)
        return false; // the reading said why
    RemoveStrayTemporaryFiles();
    return WriteFile();
}

bool BestTimes::WriteFile()
{
    QJsonObject seeded;
    QJsonArray normal;
    for (const auto& [seed, records] : table_) {
        if (seed)
            seeded.insert(QString::number(*seed), ToJson(records));
        else
            normal = ToJson(records);
    }
    const QJsonObject root{{"format", kFormat}, {"version", kVersion}, {"normal", normal}, {"seeded", seeded}};
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);

    if (setAside_) {
        // Whatever it held is kept for a curious player, not silently overwritten.
        const QString aside = file_ + ".damaged";
        QFile::remove(aside);
        QFile::rename(file_, aside);
        setAside_ = false;
    }
    // QSaveFile writes beside the file it is given and renames over it, but
    // follows a link to write beside its target: only a regular file or
    // nothing may stand there, before and after the temporary file is made.
    QString what;
    if (KindAt(file_, &what) == PathKind::Other)
        return WriteFailed(file_ + " became " + what);
    QSaveFile out(file_);
    if (!out.open(QIODevice::WriteOnly))
        return WriteFailed(out.errorString());
    if (KindAt(file_, &what) == PathKind::Other) {
        out.cancelWriting();
        return WriteFailed(file_ + " became " + what);
    }
    // Every step is checked: a failed flush must never let a short file replace the old one.
    errno = 0;
    const bool written = out.write(bytes) == bytes.size() && out.flush() && out.error() == QFileDevice::NoError && SyncToDisk(out);
    const int error = errno; // Qt's own text for a failed flush is "Unknown error"
    if (!written) {
        const QString why = error ? QString::fromLocal8Bit(std::strerror(error)) : out.errorString();
        out.cancelWriting();
        return WriteFailed(why);
    }
    if (!out.commit())
        return WriteFailed(out.errorString());
    return true;
}

// A copy killed while saving can leave its temporary file behind: "<file>."
// and six random letters of both cases, holding the start of a records file
// or nothing. Under the lock no other copy is writing one; a player's own
// "<file>.backup" or a file that is not records is never taken for one.
void BestTimes::RemoveStrayTemporaryFiles() const
{
    const QFileInfo records(file_);
    const QString prefix = records.fileName() + '.';
    const QDir folder = records.absoluteDir();
    const QByteArray header = "{\n    \"format\": \"" + kFormat.toUtf8() + "\",\n";
    for (const QString& name : folder.entryList({prefix + "??????"}, QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const QStringView suffix = QStringView(name).mid(prefix.size());
        const bool letters = std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c.unicode() < 128 && c.isLetter(); });
        const bool upper = std::any_of(suffix.begin(), suffix.end(), [](QChar c) { return c.isUpper(); });
        const bool lower = std::any_of(suffix.begin(), suffix.end(), [](QChar c) { return c.isLower(); });
        if (!letters || !upper || !lower)
            continue;
        const QString path = folder.filePath(name);
        QFile stray(path);
        QString why;
        if (OpenForReading(stray, why) && header.startsWith(stray.read(header.size()))) {
            stray.close();
            QFile::remove(path);
        }
    }
}

void BestTimes::Merge(const Table& other)
{
    // Duplicates go in Trim, after sorting: a file of thousands of records merges in milliseconds.
    for (const auto& [seed, records] : other)
        table_[seed].append(records);
}

void BestTimes::Trim()
{
    const auto faster = [](const Record& a, const Record& b) {
        return a.seconds != b.seconds ? a.seconds < b.seconds : a.date < b.date;
    };
    std::vector<std::pair<QDateTime, std::uint32_t>> seeds; // last played, seed
    for (auto it = table_.begin(); it != table_.end();) {
        QList<Record>& records = it->second;
        if (records.isEmpty()) {
            it = table_.erase(it);
            continue;
        }
        std::sort(records.begin(), records.end(), faster);
        records.erase(std::unique(records.begin(), records.end()), records.end());
        if (records.size() > kKept)
            records.resize(kKept);
        if (it->first) {
            QDateTime last = records.front().date;
            for (const Record& r : records)
                last = std::max(last, r.date);
            seeds.emplace_back(last, *it->first);
        }
        ++it;
    }
    if (static_cast<int>(seeds.size()) > kSeedsKept) {
        std::sort(seeds.begin(), seeds.end());
        for (std::size_t i = 0; i + kSeedsKept < seeds.size(); ++i)
            table_.erase(seeds[i].second);
    }
}

}  // namespace tavimo
