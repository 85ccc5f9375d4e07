// The best-times tests' fixture: a records folder of the test's own, and the warnings caught.
#pragma once
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/warning_catcher.h"

namespace tavimo {

inline const QDateTime kMonday(QDate(2026, 12, 14), QTime(9, 30), Qt::UTC);

// The files in a folder, by name, as one line.
inline std::string FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name).join(' ').toStdString();
}

class BestTimesStore : public ::testing::Test {
protected:
    QString File() const { return folder.filePath("records/best-times.json"); }
    void Write(const QByteArray& bytes) { Write("best-times.json", bytes); }
    void Write(const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(folder.filePath("records"));
        QFile out(folder.filePath("records/" + name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    QTemporaryDir folder;
    WarningCatcher warnings;
};

// A second copy of the game's records keeping, run as its own process.
inline QProcess* StartWriter(QObject& owner, const QStringList& arguments)
{
    auto* process = new QProcess(&owner);
    process->start(QStringLiteral(TAVIMO_RECORDS_WRITER), arguments);
    return process;
}

}  // namespace tavimo
