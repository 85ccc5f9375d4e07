// The best-times records themselves: their table, the policy of what is kept, and the file's format.
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <cstdint>
#include <map>
#include <optional>

namespace tavimo::records {

struct Record {
    int seconds = 0;
    QDateTime date; // UTC
    // Fields of the record this version does not know (another version's), written back as they were.
    QJsonObject unknown{};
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

// The version of the records file this game writes; a file of a later one is another game's to change.
inline constexpr int kVersion = 1;

// Adds `other`'s records to `table`; Trim then drops the duplicates.
void Merge(Table& table, const Table& other);
// Each kind's records fastest first, without duplicates (the same time and
// date: the first one met stays, with its unknown fields), at most kKept; the
// kSeedsKept seeds played most recently; no kind without records.
void Trim(Table& table);

// The records file's bytes for `table`, with `unknown` (top-level fields this
// version does not know) beside its own.
QByteArray ToFile(const Table& table, const QJsonObject& unknown = {});
// The records in a file's bytes, or nothing (and what is wrong, in `damage`)
// if they are not a records file of this game. A file of this game but of a
// later version gives nothing either, with its version in `laterVersion`
// (left 0 otherwise): it is not damaged, only not ours to read. `unknown`, if
// given, receives the top-level fields this version does not know.
std::optional<Table> FromFile(const QByteArray& bytes, const char*& damage, int* laterVersion = nullptr,
                              QJsonObject* unknown = nullptr);
// How every records file starts, whatever it holds, up to its format: enough
// to know a cut-off copy of one.
QByteArray FileStart();

}  // namespace tavimo::records
