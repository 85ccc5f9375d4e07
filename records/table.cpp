// The best-times records: what is kept (merge, trim) and how the file writes them (JSON).
#include "records/table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tavimo::records {

namespace {

const QString kFormat = QStringLiteral("tavimo-best-times");
constexpr double kMaxSeconds = 1e9;

QJsonArray ToJson(const QList<Record>& records)
{
    QJsonArray array;
    for (const Record& r : records) {
        QJsonObject entry = r.unknown;
        entry.insert("seconds", r.seconds);
        entry.insert("date", r.date.toUTC().toString(Qt::ISODateWithMs));
        array.append(entry);
    }
    return array;
}

// The records of one array, or nothing if any entry is not a record.
std::optional<QList<Record>> FromJson(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<Record> records;
    for (const QJsonValue& entry : value.toArray()) {
        QJsonObject fields = entry.toObject();
        const QJsonValue seconds = fields.take("seconds");
        const QJsonValue date = fields.take("date");
        if (!seconds.isDouble() || !date.isString())
            return std::nullopt;
        const double s = seconds.toDouble();
        if (s < 0 || s > kMaxSeconds || s != std::floor(s))
            return std::nullopt;
        const QDateTime when = QDateTime::fromString(date.toString(), Qt::ISODateWithMs);
        if (!when.isValid())
            return std::nullopt;
        records.append({static_cast<int>(s), when.toUTC(), fields});
    }
    return records;
}

}  // namespace

void Merge(Table& table, const Table& other)
{
    // Duplicates go in Trim, after sorting: a file of thousands of records merges in milliseconds.
    for (const auto& [seed, records] : other)
        table[seed].append(records);
}

void Trim(Table& table)
{
    const auto faster = [](const Record& a, const Record& b) {
        return a.seconds != b.seconds ? a.seconds < b.seconds : a.date < b.date;
    };
    std::vector<std::pair<QDateTime, std::uint32_t>> seeds; // last played, seed
    for (auto it = table.begin(); it != table.end();) {
        QList<Record>& records = it->second;
        if (records.isEmpty()) {
            it = table.erase(it);
            continue;
        }
        // Stable: of two copies of one record, the one met first stays.
        std::stable_sort(records.begin(), records.end(), faster);
        const auto same = [](const Record& a, const Record& b) { return a.seconds == b.seconds && a.date == b.date; };
        records.erase(std::unique(records.begin(), records.end(), same), records.end());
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
            table.erase(seeds[i].second);
    }
}

QByteArray ToFile(const Table& table, const QJsonObject& unknown)
{
    QJsonObject seeded;
    QJsonArray normal;
    for (const auto& [seed, records] : table) {
        if (seed)
            seeded.insert(QString::number(*seed), ToJson(records));
        else
            normal = ToJson(records);
    }
    QJsonObject root = unknown;
    root.insert("format", kFormat);
    root.insert("version", kVersion);
    root.insert("normal", normal);
    root.insert("seeded", seeded);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<Table> FromFile(const QByteArray& bytes, const char*& damage, int* laterVersion, QJsonObject* unknown)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    QJsonObject root = doc.object();
    damage = "not a records file of this game";
    if (error.error != QJsonParseError::NoError || !doc.isObject() || root.value("format").toString() != kFormat)
        return std::nullopt;
    const int version = root.value("version").toInt(-1);
    if (version > kVersion && laterVersion) {
        damage = "written by a later version of the game";
        *laterVersion = version;
        return std::nullopt;
    }
    if (version != kVersion)
        return std::nullopt;
    damage = "damaged records";
    Table table;
    const auto normal = FromJson(root.value("normal"));
    const QJsonValue seeded = root.value("seeded");
    if (!normal || !seeded.isObject())
        return std::nullopt;
    if (!normal->isEmpty())
        table[std::nullopt] = *normal;

    const QJsonObject bySeed = seeded.toObject();
    for (auto it = bySeed.begin(); it != bySeed.end(); ++it) {
        bool isNumber = false;
        const std::uint32_t seed = it.key().toUInt(&isNumber);
        const auto records = FromJson(it.value());
        if (!isNumber || !records)
            return std::nullopt;
        if (!records->isEmpty())
            table[seed] = *records;
    }
    if (unknown) {
        for (const char* known : {"format", "version", "normal", "seeded"})
            root.remove(known);
        *unknown = root;
    }
    return table;
}

QByteArray FileStart()
{
    // Taken from the writer, so that it holds whatever the writer puts first.
    const QByteArray empty = ToFile({});
    return empty.left(empty.indexOf('\n', empty.indexOf(kFormat.toUtf8())) + 1);
}

}  // namespace tavimo::records
