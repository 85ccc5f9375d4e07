// The best-times records: reading a file near the size limit (a megabyte of equal times, the worst
// case for merging), and adding a record to the largest file the game itself writes (every seed
// kept, each with its full list), lock, checks and sync to disk included.
#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

#include "records/best_times.h"

namespace {

const QDateTime kStart(QDate(2026, 12, 14), QTime(9, 30), Qt::UTC);

QJsonObject Record(int seconds, const QDateTime& when)
{
    return {{"seconds", seconds}, {"date", when.toString(Qt::ISODateWithMs)}};
}

void WriteRecords(const QString& file, const QJsonArray& normal, const QJsonObject& seeded)
{
    const QJsonObject root{{"format", "tavimo-best-times"}, {"version", 1}, {"normal", normal}, {"seeded", seeded}};
    QSaveFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    out.commit();
}

void BM_ReadAMegabyteOfEqualTimes(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("best-times.json");
    QJsonArray normal;
    // Just under the megabyte the reader accepts.
    for (int i = 0; i < 19000; ++i)
        normal.append(Record(30, kStart.addMSecs(i)));
    WriteRecords(file, normal, {});
    for (auto _ : state)
        benchmark::DoNotOptimize(tavimo::BestTimes(file).Best(std::nullopt));
    state.counters["bytes"] = static_cast<double>(QFileInfo(file).size());
}
BENCHMARK(BM_ReadAMegabyteOfEqualTimes)->Unit(benchmark::kMillisecond);

void BM_AddToTheLargestFileTheGameWrites(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("best-times.json");
    QJsonObject seeded;
    for (int seed = 1; seed <= tavimo::BestTimes::kSeedsKept; ++seed) {
        QJsonArray records;
        for (int i = 0; i < tavimo::BestTimes::kKept; ++i)
            records.append(Record(10 + i, kStart.addDays(seed)));
        seeded.insert(QString::number(seed), records);
    }
    WriteRecords(file, {}, seeded);
    int seconds = 1000;
    for (auto _ : state)
        benchmark::DoNotOptimize(tavimo::BestTimes(file).Add(++seconds, std::nullopt, kStart));
    state.counters["bytes"] = static_cast<double>(QFileInfo(file).size());
}
BENCHMARK(BM_AddToTheLargestFileTheGameWrites)->Unit(benchmark::kMillisecond);

}  // namespace
