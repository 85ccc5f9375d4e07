// Fuzz target: the records file read, a record added, and the file read again by a second reader.
// Input: one byte of kind (even: a normal game; odd: seed byte / 2), two bytes of seconds
// (little-endian), then the file's bytes.
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "records/best_times.h"
#include "fuzz_support.h"

namespace {

using tavimo::BestTimes;
using tavimo::fuzz::Require;

// Every warning is one line.
void CheckWarning(QtMsgType, const QMessageLogContext&, const QString& text)
{
    Require(!text.isEmpty() && !text.contains('\n') && !text.contains('\r'),
            "a warning of more than one line: " + text.toStdString());
}

QString folder;

// A private folder, on a memory file system when there is one (saves are synced to disk), removed at exit.
QString Folder()
{
    for (const char* base : {"/dev/shm", "/tmp"}) {
        std::string pattern = std::string(base) + "/tavimo-fuzz-records-XXXXXX";
        if (mkdtemp(pattern.data())) {
            folder = QString::fromStdString(pattern);
            std::atexit([] { QDir(folder).removeRecursively(); });
            return folder;
        }
    }
    Require(false, "no folder for the records");
    return {};
}

std::string Text(const QList<BestTimes::Record>& records)
{
    std::string out;
    for (const BestTimes::Record& r : records)
        out += std::to_string(r.seconds) + "@" + r.date.toString(Qt::ISODateWithMs).toStdString() + " ";
    return out;
}

// At most kKept records, fastest first (then oldest first).
void RequireKept(const QList<BestTimes::Record>& records, const char* when)
{
    Require(records.size() <= BestTimes::kKept, std::string(when) + ": more than 10 records: " + Text(records));
    for (qsizetype i = 1; i < records.size(); ++i) {
        const auto& a = records[i - 1];
        const auto& b = records[i];
        Require(a.seconds < b.seconds || (a.seconds == b.seconds && a.date < b.date),
                std::string(when) + ": not fastest first, or a record twice: " + Text(records));
    }
}

// The seeds the file on disk names.
QList<std::uint32_t> SeedsOnDisk(const QString& file)
{
    QFile in(file);
    QList<std::uint32_t> seeds;
    if (!in.open(QIODevice::ReadOnly))
        return seeds;
    const QJsonObject seeded = QJsonDocument::fromJson(in.readAll()).object().value("seeded").toObject();
    for (const QString& key : seeded.keys())
        seeds.append(key.toUInt());
    return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString dir = (qInstallMessageHandler(CheckWarning), Folder());
    if (size < 3)
        return 0;
    const std::optional<std::uint32_t> seed = data[0] % 2 ? std::optional<std::uint32_t>(data[0] / 2) : std::nullopt;
    const int seconds = data[1] | data[2] << 8;
    const QString file = dir + "/best-times.json";
    for (const char* leftover : {"", ".damaged", ".lock"})
        QFile::remove(file + leftover);
    {
        QFile out(file);
        Require(out.open(QIODevice::WriteOnly) && out.write(reinterpret_cast<const char*>(data + 3), size - 3) == qint64(size - 3),
                "cannot write the records file");
    }

    BestTimes times(file);
    RequireKept(times.Records(std::nullopt), "as read");
    RequireKept(times.Records(seed), "as read");
    const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5, 6), Qt::UTC);
    const bool saved = times.Add(seconds, seed, when);
    const QList<BestTimes::Record> after = times.Records(seed);
    RequireKept(after, "after a record");
    const bool fastEnough = after.size() < BestTimes::kKept || seconds < after.back().seconds;
    Require(!fastEnough || after.contains(BestTimes::Record{seconds, when}), "a new record lost: " + Text(after));
    // A later version's file is not ours to change: left exactly as it was, the record kept in memory.
    const QByteArray given(reinterpret_cast<const char*>(data + 3), static_cast<qsizetype>(size - 3));
    const char* damage = nullptr;
    int laterVersion = 0;
    if (given.size() <= tavimo::records::kMaxFileBytes)
        tavimo::records::FromFile(given, damage, &laterVersion);
    if (laterVersion > 0) {
        QFile in(file);
        Require(!saved && in.open(QIODevice::ReadOnly) && in.readAll() == given, "a later version's file changed");
        return 0;
    }
    Require(saved, "a record not saved over a regular file of the game's own");

    // What was written reads back the same in a second reader: normal games, the seed played, and a
    // few more seeds (every look at the records reads the file again).
    BestTimes again(file);
    const QList<std::uint32_t> seeds = SeedsOnDisk(file);
    Require(seeds.size() <= BestTimes::kSeedsKept, "records of more than 100 seeds kept");
    QList<std::optional<std::uint32_t>> kinds{std::nullopt, seed};
    for (std::uint32_t s : seeds.mid(0, 3))
        kinds.append(s);
    for (const auto& kind : kinds) {
        const QList<BestTimes::Record> written = times.Records(kind);
        const QList<BestTimes::Record> read = again.Records(kind);
        Require(read == written, "read back differently: wrote " + Text(written) + "; read " + Text(read));
    }
    return 0;
}
