// Personal best times: the records file read, and written under a lock, with warnings for what goes wrong.
#include "desktop/best_times.h"

#include "desktop/careful_file.h"
#include "desktop/standard_folders.h"
#include "desktop/warning.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tavimo {

namespace {

// A lock this old is left over (from a copy on another machine, or a reused process id).
constexpr int kStaleLockMs = 10000;
// A lock file naming no process for this long was not made by a copy that is still starting its save.
constexpr std::chrono::milliseconds kUnnamedLock{200};

// The system's words for errno `error`.
QString SystemReason(int error)
{
    return error ? QString::fromLocal8Bit(std::strerror(error)) : QStringLiteral("unknown error");
}

// Waits for the lock in short steps (QLockFile's own waits start at a tenth of a second). A copy
// writes its process id into the lock file right after making it: one that names no process for
// a moment (empty or garbage, left by a copy killed at that moment or by something else) is
// taken over whatever its age. On failure `why` says what stands in the way.
bool TakeLock(QLockFile& lock, const QString& name, std::chrono::milliseconds wait, QString& why)
{
    lock.setStaleLockTime(kStaleLockMs);
    const QDeadlineTimer deadline(wait);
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
            unnamed = QDeadlineTimer(std::min(kUnnamedLock, wait / 2));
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

}  // namespace

BestTimes::BestTimes(QString file, std::chrono::milliseconds lockWait) : file_(std::move(file)), lockWait_(lockWait) {}

QString BestTimes::DefaultFile()
{
    // Never "//.local/share/…" (HOME unset: the root folder, which root could even create), nor
    // a folder that follows the working folder.
    const QString folder = AppDataFolder();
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
    const QByteArray bytes = in.read(std::min(in.size(), records::kMaxFileBytes) + 1); // no megabyte for a small file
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
    if (!TakeLock(lock, lockName, lockWait_, what))
        return WriteFailed(what);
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
