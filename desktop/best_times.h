// Personal best times: the fastest finished games, kept in the player's data folder.
#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>

namespace tavimo {

// The records of finished games, fastest first, with the date each was made.
// Games replayed from a fixed seed are kept apart, per seed, from normal
// games: their boards are known in advance, so their times do not compare.
//
// The file is read whenever records are asked for (so records made by another
// running copy of the game show too). A new record is read, merged and written
// under a lock file beside the records ("<file>.lock"), so copies finishing
// together keep every record; a lock held by a copy that was killed is taken
// over, and one that stays taken gives up after about a second and a half.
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
    struct Record {
        int seconds = 0;
        QDateTime date; // UTC
        friend bool operator==(const Record&, const Record&) = default;
    };
    // Records by kind of game: no seed for normal games, else the seed.
    using Table = std::map<std::optional<std::uint32_t>, QList<Record>>;
    // How many records are kept for each kind of game.
    static constexpr int kKept = 10;
    // How many fixed seeds keep records; those played least recently go first.
    static constexpr int kSeedsKept = 100;

    // `file`: where the records live. The default is "best-times.json" in the
    // application's data folder (QStandardPaths::AppDataLocation), or none where
    // that folder has no absolute home (HOME and XDG_DATA_HOME unset or
    // relative): the records then count for the session only, with one warning
    // at the first record.
    explicit BestTimes(QString file = DefaultFile());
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

private:
    // Adds what the file holds to the records of this session.
    void Refresh();
    // The records on disk; none when there is no file, or (after one
    // warning) when it cannot be used.
    Table ReadFile();
    // Refreshes and writes the records under the lock.
    bool Save();
    bool WriteFile();
    void RemoveStrayTemporaryFiles() const;
    bool WriteFailed(const QString& why);
    void Merge(const Table& other);
    void Trim();

    QString file_;
    bool warnedRead_ = false;
    bool warnedWrite_ = false;
    bool setAside_ = false; // the file on disk is unusable: keep it aside before writing
    bool leftAlone_ = false; // the records path is not a regular file: never touch it
    Table table_;
};

}  // namespace tavimo
