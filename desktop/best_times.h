// Personal best times: the fastest finished games, kept in the player's data folder.
#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>

#include "desktop/records_table.h"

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
// on stderr and set aside (as "<file>.damaged") before the next record
// replaces it. A records path that is a link, a folder, a pipe or a device is
// left alone (neither read nor written, whoever runs the game) with one
// warning. A file that cannot be written costs one warning; the records still
// count for the rest of the session. Nothing here throws.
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
    // The best time as this session knows it, without reading the file: right
    // after an Add that wrote the file, that is the file's too.
    std::optional<int> BestKnown(std::optional<std::uint32_t> seed) const;

private:
    // Adds what the file holds to the records of this session.
    void Refresh();
    // The records on disk; none when there is no file, or (after one
    // warning) when it cannot be used.
    Table ReadFile();
    // Refreshes and writes the records under the lock.
    bool Save();
    bool WriteFile();
    bool WriteFailed(const QString& why);

    QString file_;
    std::chrono::milliseconds lockWait_;
    bool warnedRead_ = false;
    bool warnedWrite_ = false;
    bool setAside_ = false; // the file on disk is unusable: keep it aside before writing
    bool leftAlone_ = false; // the records path is not a regular file: never touch it
    Table table_;
};

}  // namespace tavimo
