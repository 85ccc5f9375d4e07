// Personal best times: reading, checking, merging and atomically writing the records file.
#include "desktop/best_times.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tavimo {

namespace {

const QString kFormat = QStringLiteral("tavimo-best-times");
constexpr int kVersion = 1;
// Far above what kKept records for kSeedsKept seeds take; anything larger is not ours.
constexpr qint64 kMaxBytes = 1 << 20;
constexpr double kMaxSeconds = 1e9;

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

}  // namespace

BestTimes::BestTimes(QString file) : file_(std::move(file)) {}

QString BestTimes::DefaultFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? QString() : folder + "/best-times.json";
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
    Refresh();
    return WriteFile();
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
    const QFileInfo info(file_);
    if (!info.exists())
        return {}; // no game finished yet
    const auto unusable = [&](const char* why, bool setAside) {
        setAside_ = setAside;
        if (!warnedRead_)
            qWarning("Tavimo: ignoring the best times in %s: %s%s%s", qUtf8Printable(file_), why,
                     setAside ? "; the next record moves it to " : "", setAside ? qUtf8Printable(file_ + ".damaged") : "");
        warnedRead_ = true;
        return Table{};
    };
    if (!info.isFile())
        return unusable("not a regular file", false);
    if (info.size() > kMaxBytes)
        return unusable("too large to be a records file", true);
    QFile in(file_);
    if (!in.open(QIODevice::ReadOnly))
        return unusable(qUtf8Printable(in.errorString()), false);
    const QByteArray bytes = in.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes)
        return unusable("too large to be a records file", true);

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject root = doc.object();
    if (error.error != QJsonParseError::NoError || !doc.isObject() || root.value("format").toString() != kFormat ||
        root.value("version").toInt(-1) != kVersion)
        return unusable("not a records file of this game", true);
    Table table;
    const auto normal = FromJson(root.value("normal"));
    if (!normal)
        return unusable("damaged records", true);
    if (!normal->isEmpty())
        table[std::nullopt] = *normal;
    const QJsonValue seeded = root.value("seeded");
    if (!seeded.isObject())
        return unusable("damaged records", true);
    const QJsonObject bySeed = seeded.toObject();
    for (auto it = bySeed.begin(); it != bySeed.end(); ++it) {
        bool isNumber = false;
        const std::uint32_t seed = it.key().toUInt(&isNumber);
        const auto records = FromJson(it.value());
        if (!isNumber || !records)
            return unusable("damaged records", true);
        if (!records->isEmpty())
            table[seed] = *records;
    }
    setAside_ = false;
    return table;
}

bool BestTimes::WriteFile()
{
    const auto failed = [&](const QString& why) {
        if (!warnedWrite_)
            qWarning("Tavimo: could not save the best times to %s: %s", qUtf8Printable(file_), qUtf8Printable(why));
        warnedWrite_ = true;
        return false;
    };
    if (file_.isEmpty())
        return failed("no data folder");
    const QString folder = QFileInfo(file_).absolutePath();
    if (!QDir().mkpath(folder))
        return failed("cannot make the folder " + folder);

    QJsonObject seeded;
    QJsonArray normal;
    for (const auto& [seed, records] : table_) {
        if (seed)
            seeded.insert(QString::number(*seed), ToJson(records));
        else
            normal = ToJson(records);
    }
    const QJsonObject root{{"format", kFormat}, {"version", kVersion}, {"normal", normal}, {"seeded", seeded}};

    if (setAside_) {
        // Whatever it held is kept for a curious player, not silently overwritten.
        const QString aside = file_ + ".damaged";
        QFile::remove(aside);
        QFile::rename(file_, aside);
        setAside_ = false;
    }
    QSaveFile out(file_);
    if (!out.open(QIODevice::WriteOnly))
        return failed(out.errorString());
    out.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    if (!out.commit())
        return failed(out.errorString());
    return true;
}

void BestTimes::Merge(const Table& other)
{
    for (const auto& [seed, records] : other) {
        QList<Record>& mine = table_[seed];
        for (const Record& r : records)
            if (!mine.contains(r))
                mine.append(r);
    }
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
        std::stable_sort(records.begin(), records.end(), faster);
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
