// Personal best times: the records file read, and written under a lock, with warnings for what goes wrong.
#include "records/best_times.h"

#include "records/careful_file.h"
#include "desktop/browser_page.h"
#include "desktop/standard_folders.h"
#include "desktop/warning.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <cerrno>
#include <cstring>

namespace tavimo {

namespace {

// A build without threads (the browser's) saves on the game thread: a save there writes to the
// page's memory, and the page keeps it.
#ifndef TAVIMO_RECORDS_THREADS
#define TAVIMO_RECORDS_THREADS 1
#endif
constexpr bool kSaveOnAThread = TAVIMO_RECORDS_THREADS;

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


// How many names "<file>.damaged-N" are tried before setting aside gives up.
constexpr int kAsideNames = 1000;

// Where an unusable file goes: the first of "<file>.damaged", "<file>.damaged-2", … that nothing takes.
QString FreeAsideName(const QString& file)
{
    for (int n = 1; n <= kAsideNames; ++n) {
        const QString name = file + ".damaged" + (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        if (KindAt(name) == PathKind::Missing)
            return name;
    }
    return {};
}

// Moves an unusable file out of the way under a name nothing takes; a file set aside before is
// never overwritten (the rename itself refuses to replace one that appears meanwhile).
bool SetAside(const QString& file, QString& why)
{
    for (int tries = 0; tries < kAsideNames; ++tries) {
        const QString aside = FreeAsideName(file);
        if (aside.isEmpty())
            break;
        QFile moving(file);
        if (moving.rename(aside))
            return true;
        if (KindAt(aside) == PathKind::Missing) { // not taken meanwhile: the rename itself failed
            why = QStringLiteral("cannot move %1 aside to %2: %3")
                      .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(aside), moving.errorString());
            return false;
        }
    }
    why = QStringLiteral("no free name to move %1 aside to").arg(QDir::toNativeSeparators(file));
    return false;
}

// Background saves still running in the whole process: the exit waits for them.
struct RunningSaves {
    std::mutex lock;
    std::condition_variable none;
    int count = 0;
};

RunningSaves& Running()
{
    static RunningSaves* saves = new RunningSaves; // never destroyed: the exit hook needs it last
    return *saves;
}

void WaitForEverySave()
{
    RunningSaves& saves = Running();
    std::unique_lock<std::mutex> hold(saves.lock);
    saves.none.wait(hold, [&] { return saves.count == 0; });
}

}  // namespace

struct BestTimes::Reading {
    enum class Kind { Missing, Records, Unusable, LeftAlone, Later } kind = Kind::Missing;
    Table table;
    QJsonObject unknown;
    QString warning;
    bool setAside = false;
    int laterVersion = 0;
};

BestTimes::BestTimes(QString file, std::chrono::milliseconds lockWait) : file_(std::move(file)), lockWait_(lockWait) {}

BestTimes::~BestTimes() { WaitForSaves(); }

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
    std::lock_guard<std::mutex> hold(lock_);
    const auto it = table_.find(seed);
    return it == table_.end() ? QList<Record>{} : it->second;
}

void BestTimes::Keep(int seconds, std::optional<std::uint32_t> seed, const QDateTime& when)
{
    std::lock_guard<std::mutex> hold(lock_);
    table_[seed].append({std::max(seconds, 0), when.toUTC(), {}});
    records::Trim(table_);
}

bool BestTimes::Add(int seconds, std::optional<std::uint32_t> seed, const QDateTime& when)
{
    Keep(seconds, seed, when);
    return Save();
}

void BestTimes::AddInBackground(int seconds, std::optional<std::uint32_t> seed, const QDateTime& when)
{
    Keep(seconds, seed, when);
    if (!kSaveOnAThread) {
        // The page's folder is in memory: the save is quick, and made once it holds what other
        // tabs kept (desktop/browser_page.h), so that none of their records is written over.
        WriteLasting(file_.isEmpty() ? QString() : QFileInfo(file_).path(), [this] { Save(); });
        return;
    }
    std::unique_lock<std::mutex> hold(saverLock_);
    saveWanted_ = true;
    if (saving_)
        return; // the running saver makes one more save
    if (saver_.joinable())
        saver_.join(); // done already: it only had to return
    static const bool exitWaits = (std::atexit(WaitForEverySave), true);
    (void)exitWaits;
    saving_ = true;
    {
        std::lock_guard<std::mutex> counting(Running().lock);
        ++Running().count;
    }
    try {
        saver_ = std::thread([this] { SaveWhileWanted(); });
    } catch (const std::system_error&) {
        hold.unlock();
        SaveWhileWanted(); // no thread to be had: saved here, as before
    }
}

void BestTimes::SaveWhileWanted()
{
    for (;;) {
        {
            std::lock_guard<std::mutex> hold(saverLock_);
            if (!saveWanted_) {
                saving_ = false;
                saverIdle_.notify_all();
                break;
            }
            saveWanted_ = false;
        }
        Save();
    }
    RunningSaves& saves = Running();
    std::lock_guard<std::mutex> counting(saves.lock);
    if (--saves.count == 0)
        saves.none.notify_all();
}

void BestTimes::WaitForSaves()
{
    std::unique_lock<std::mutex> hold(saverLock_);
    saverIdle_.wait(hold, [this] { return !saving_; });
    std::thread done = std::move(saver_);
    hold.unlock();
    if (done.joinable())
        done.join();
}

std::optional<int> BestTimes::BestKnown(std::optional<std::uint32_t> seed) const
{
    std::lock_guard<std::mutex> hold(lock_);
    const auto it = table_.find(seed);
    if (it == table_.end() || it->second.isEmpty())
        return std::nullopt;
    return it->second.front().seconds;
}

void BestTimes::Refresh() { Absorb(ReadFile()); }

void BestTimes::Absorb(Reading reading)
{
    using Kind = Reading::Kind;
    std::lock_guard<std::mutex> hold(lock_);
    leftAlone_ = reading.kind == Kind::LeftAlone;
    laterVersion_ = reading.kind == Kind::Later ? reading.laterVersion : 0;
    // Nothing to keep aside once the file is gone or good.
    setAside_ = reading.kind == Kind::Unusable && reading.setAside;
    if (!reading.warning.isEmpty())
        WarnOnce(warnedRead_, reading.warning.toStdString());
    if (reading.kind == Kind::Records) {
        unknown_ = std::move(reading.unknown);
        records::Merge(table_, reading.table);
    }
    records::Trim(table_);
}

BestTimes::Reading BestTimes::ReadFile() const
{
    using Kind = Reading::Kind;
    Reading reading;
    if (file_.isEmpty())
        return reading;
    QString what;
    const PathKind kind = KindAt(file_, &what);
    if (kind == PathKind::Missing)
        return reading; // no game finished yet
    if (kind == PathKind::Other) {
        reading.kind = Kind::LeftAlone;
        reading.warning = QStringLiteral("leaving %1 alone: it is %2; the best times are kept for this session only")
                              .arg(QDir::toNativeSeparators(file_), what);
        return reading;
    }
    const auto unusable = [&](const QString& why, bool setAside) {
        reading.kind = Kind::Unusable;
        reading.setAside = setAside;
        const QString aside = setAside ? FreeAsideName(file_) : QString();
        reading.warning = QStringLiteral("ignoring the best times in %1: %2").arg(QDir::toNativeSeparators(file_), why) +
            (aside.isEmpty() ? QString() : QStringLiteral("; the next record moves it to %1").arg(QDir::toNativeSeparators(aside)));
        return reading;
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
    int later = 0;
    std::optional<Table> table = records::FromFile(bytes, damage, &later, &reading.unknown);
    if (later > 0) {
        reading.kind = Kind::Later;
        reading.laterVersion = later;
        reading.warning = QStringLiteral("leaving %1 as it is: it holds the best times of a later version of the game "
                                         "(records version %2, this game reads version %3); this session's best times "
                                         "are kept until the game closes")
                              .arg(QDir::toNativeSeparators(file_))
                              .arg(later)
                              .arg(records::kVersion);
        return reading;
    }
    if (!table)
        return unusable(damage, true);
    reading.kind = Kind::Records;
    reading.table = *std::move(table);
    return reading;
}

bool BestTimes::WriteFailed(const QString& why)
{
    std::lock_guard<std::mutex> hold(lock_);
    WarnOnce(warnedWrite_, ("could not save the best times to " + QDir::toNativeSeparators(file_) + ": " + why).toStdString());
    return false;
}

bool BestTimes::Save()
{
    if (file_.isEmpty()) {
        std::lock_guard<std::mutex> hold(lock_);
        WarnOnce(warnedWrite_, "the best times are kept for this session only: no data folder (HOME and XDG_DATA_HOME "
                               "are unset or not absolute paths)");
        return false;
    }
    const QString folder = QFileInfo(file_).absolutePath();
    errno = 0;
    if (!QDir().mkpath(folder))
        return WriteFailed("cannot make the folder " + QDir::toNativeSeparators(folder) + ": " + SystemReason(errno));

    // Another copy reads, merges and writes only after this one is done.
    const QString lockName = file_ + ".lock";
    QString what;
    if (KindAt(lockName, &what) == PathKind::Other)
        return WriteFailed(QStringLiteral("the lock %1 is %2").arg(QDir::toNativeSeparators(lockName), what));
    QLockFile lock(lockName);
    if (!TakeLock(lock, QDir::toNativeSeparators(lockName), lockWait_, what))
        return WriteFailed(what);
    Refresh();
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (leftAlone_ || laterVersion_)
            return false; // the reading said why
    }
    RemoveStrayTemporaryFiles(file_, records::FileStart());
    return WriteFile();
}

bool BestTimes::WriteFile()
{
    QByteArray bytes;
    bool setAside = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        bytes = records::ToFile(table_, unknown_);
        setAside = setAside_;
    }
    QString why;
    if (setAside) {
        // Whatever it held is kept for a curious player, never overwritten: without a place for
        // it, nothing is written.
        if (!SetAside(file_, why))
            return WriteFailed(why);
        std::lock_guard<std::mutex> hold(lock_);
        setAside_ = false;
    }
    return WriteAtomically(file_, bytes, why) || WriteFailed(why);
}

}  // namespace tavimo
