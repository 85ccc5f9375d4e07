// The best-times records themselves: their table, the policy of what is kept, and the file's format.
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <cstdint>
#include <map>
#include <optional>

namespace tavimo::records {

struct Record {
    int seconds = 0;
    QDateTime date; // UTC
    friend bool operator==(const Record&, const Record&) = default;
};
// Records by kind of game: no seed for normal games, else the seed.
using Table = std::map<std::optional<std::uint32_t>, QList<Record>>;

// How many records are kept for each kind of game.
inline constexpr int kKept = 10;
// How many fixed seeds keep records; those played least recently go first.
inline constexpr int kSeedsKept = 100;
// Far above what kKept records for kSeedsKept seeds take; anything larger is not ours.
inline constexpr qint64 kMaxFileBytes = 1 << 20;

// Adds `other`'s records to `table`; Trim then drops the duplicates.
void Merge(Table& table, const Table& other);
// Each kind's records fastest first, without duplicates, at most kKept; the
// kSeedsKept seeds played most recently; no kind without records.
void Trim(Table& table);

// The records file's bytes for `table`.
QByteArray ToFile(const Table& table);
// The records in a file's bytes, or nothing (and what is wrong, in `damage`)
// if they are not a records file of this game.
std::optional<Table> FromFile(const QByteArray& bytes, const char*& damage);
// How every records file starts, whatever it holds, up to its format: enough
// to know a cut-off copy of one.
QByteArray FileStart();

}  // namespace tavimo::records
