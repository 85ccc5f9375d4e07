// Personal best times: the records file read, and written under a lock, with warnings for what goes wrong.
#include "desktop/best_times.h"

#include "desktop/careful_file.h"
#include "desktop/warning.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>

namespace tavimo {

namespace {

// A lock this old is left over (from a copy on another machine, or a reused process id).
constexpr int kStaleLockMs = 10000;

// Waits for the lock in short steps (QLockFile's own waits start at a tenth of a second).
bool TakeLock(QLockFile& lock, std::chrono::milliseconds wait)
{
    lock.setStaleLockTime(kStaleLockMs);
    const QDeadlineTimer deadline(wait);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

}  // namespace

BestTimes::BestTimes(QString file, std::chrono::milliseconds lockWait) : file_(std::move(file)), lockWait_(lockWait) {}

QString BestTimes::DefaultFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? QString() : folder + "/best-times.json";
}

std::optional<int> BestTimes::Best(std::optional<std::uint32_t> seed)
{
    Refresh();
    return BestKnown(seed);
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

std::optional<int> BestTimes::BestKnown(std::optional<std::uint32_t> seed) const
{
    const auto it = table_.find(seed);
    if (it == table_.end() || it->second.isEmpty())
        return std::nullopt;
    return it->second.front().seconds;
}

void BestTimes::Refresh()
{
    records::Merge(table_, ReadFile());
    records::Trim(table_);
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
    if (QFileInfo(file_).size() > records::kMaxFileBytes)
        return unusable("too large to be a records file", true);
    QFile in(file_);
    QString why;
    if (!OpenRegularForReading(in, why))
        return unusable(why, false);
    const QByteArray bytes = in.read(records::kMaxFileBytes + 1);
    if (bytes.size() > records::kMaxFileBytes)
        return unusable("too large to be a records file", true);

    const char* damage = nullptr;
    std::optional<Table> table = records::FromFile(bytes, damage);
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
    if (file_.isEmpty())
        return WriteFailed("no data folder");
    const QString folder = QFileInfo(file_).absolutePath();
    if (!QDir().mkpath(folder))
        return WriteFailed("cannot make the folder " + folder);

    // Another copy reads, merges and writes only after this one is done.
    const QString lockName = file_ + ".lock";
    QString what;
    if (KindAt(lockName, &what) == PathKind::Other)
        return WriteFailed(QStringLiteral("the lock %1 is %2").arg(lockName, what));
    QLockFile lock(lockName);
    if (!TakeLock(lock, lockWait_))
        return WriteFailed(lock.error() == QLockFile::LockFailedError
                               ? QStringLiteral("another copy of the game keeps %1 locked").arg(lockName)
                               : QStringLiteral("cannot make the lock file %1").arg(lockName));
    Refresh();
    if (leftAlone_)
        return false; // the reading said why
    RemoveStrayTemporaryFiles(file_, records::FileStart());
    return WriteFile();
}

bool BestTimes::WriteFile()
{
    const QByteArray bytes = records::ToFile(table_);
    if (setAside_) {
        // Whatever it held is kept for a curious player, not silently overwritten.
        const QString aside = file_ + ".damaged";
        QFile::remove(aside);
        QFile::rename(file_, aside);
        setAside_ = false;
    }
    QString why;
    return WriteAtomically(file_, bytes, why) || WriteFailed(why);
}

}  // namespace tavimo
