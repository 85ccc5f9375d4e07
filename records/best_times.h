// Personal best times: the fastest finished games, kept in the player's data folder.
#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QJsonObject>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "records/table.h"

namespace tavimo {

// The records of finished games, fastest first, with the date each was made.
// Games replayed from a fixed seed are kept apart, per seed, from normal
// games: their boards are known in advance, so their times do not compare.
//
// The file is read whenever records are asked for (so records made by another
// running copy of the game show too). A new record is read, merged and written
// under a lock file beside the records ("<file>.lock"), so copies finishing
// together keep every record; a lock held by a copy that was killed is taken
// over, and one that stays taken is given up on after kLockWait.
// The file is written whole to a temporary file in the same folder and renamed
// into place only once every write has succeeded, so a full disk or a crash
// leaves the previous file exactly as it was.
//
// A file that is damaged, too large or not ours is ignored with one warning
// on stderr and set aside before the next record replaces it, as
// "<file>.damaged", or "<file>.damaged-2", "-3", … when that name is taken: a
// file set aside is never overwritten or removed. A file of a later version of
// the game is left exactly as it is, with one warning naming it and its
// version; this session's records are then kept in memory only. Fields of a
// records file that this version does not know (at the top, or in a record)
// are written back as they were. A records path that is a link, a folder, a
// pipe or a device is left alone (neither read nor written, whoever runs the
// game) with one warning. A file that cannot be written costs one warning;
// the records still count for the rest of the session. Nothing here throws.
//
// Threads: every member may be called from any one thread; AddInBackground
// then saves on a thread of its own while the others go on answering from
// memory (reads of the file need no lock: it is replaced whole). Nothing the
// save does may match a regular expression (QDir's name filters are some):
// on Windows the saving thread would crash as it ends (careful_file.cpp).
class BestTimes {
public:
    using Record = records::Record;
    using Table = records::Table;
    static constexpr int kKept = records::kKept;
    static constexpr int kSeedsKept = records::kSeedsKept;

    // A save takes milliseconds: a lock held longer than this by a live copy
    // is given up on, so the window never waits longer.
    static constexpr std::chrono::milliseconds kLockWait{1500};

    // `file`: where the records live. The default is "best-times.json" in the
    // application's data folder (AppDataFolder()), or none where
    // that folder has no absolute home (HOME and XDG_DATA_HOME unset or
    // relative): the records then count for the session only, with one warning
    // at the first record. `lockWait`: how long a save waits for the lock (tests
    // wait less).
    explicit BestTimes(QString file = DefaultFile(), std::chrono::milliseconds lockWait = kLockWait);
    // Waits for a save still running (WaitForSaves).
    ~BestTimes();
    BestTimes(const BestTimes&) = delete;
    BestTimes& operator=(const BestTimes&) = delete;
    static QString DefaultFile();

    const QString& File() const { return file_; }

    // Normal games have no seed; replays name theirs.
    std::optional<int> Best(std::optional<std::uint32_t> seed);
    QList<Record> Records(std::optional<std::uint32_t> seed);

    // Keeps a finished game's time, then writes the file (merged with what
    // another running copy of the game may have written meanwhile). Returns
    // whether the file was written.
    bool Add(int seconds, std::optional<std::uint32_t> seed,
             const QDateTime& when = QDateTime::currentDateTimeUtc());
    // Add, but the file is written on a thread of its own: the time counts at
    // once (BestKnown, Records), and a slow disk holds up no caller. Saves
    // asked for while one runs are made in one more save after it. A process
    // that ends while a save runs (a normal exit, or Qt's exit when the
    // display goes) waits for it first.
    void AddInBackground(int seconds, std::optional<std::uint32_t> seed,
                         const QDateTime& when = QDateTime::currentDateTimeUtc());
    // Returns once no save of this object runs.
    void WaitForSaves();
    // The best time as this session knows it, without reading the file: right
    // after an Add that wrote the file, that is the file's too.
    std::optional<int> BestKnown(std::optional<std::uint32_t> seed) const;

private:
    struct Reading;
    // Keeps a time in memory.
    void Keep(int seconds, std::optional<std::uint32_t> seed, const QDateTime& when);
    // Adds what the file holds to the records of this session.
    void Refresh();
    // What the file holds, touching nothing of this object's.
    Reading ReadFile() const;
    // Takes in a reading: its records, what it says of the file, its warning.
    void Absorb(Reading reading);
    // Refreshes and writes the records under the lock.
    bool Save();
    bool WriteFile();
    bool WriteFailed(const QString& why);
    // The background saves: one after another while any is wanted.
    void SaveWhileWanted();

    const QString file_;
    const std::chrono::milliseconds lockWait_;
    // Guards everything below it up to the saver's own state.
    mutable std::mutex lock_;
    bool warnedRead_ = false;
    bool warnedWrite_ = false;
    bool setAside_ = false; // the file on disk is unusable: keep it aside before writing
    bool leftAlone_ = false; // the records path is not a regular file: never touch it
    int laterVersion_ = 0;  // the file is a later version's: read and write nothing
    QJsonObject unknown_;   // the file's top-level fields this version does not know
    Table table_;

    std::mutex saverLock_;
    std::condition_variable saverIdle_;
    bool saving_ = false;
    bool saveWanted_ = false;
    std::thread saver_;
};

}  // namespace tavimo
