// Careful file access for the records: kind checks, regular-file opening, fsync and atomic writes.
#include "records/careful_file.h"

#include "files/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace tavimo {

namespace {

// Makes the written bytes durable, as far as the system can tell us they are.
bool SyncToDisk(QFileDevice& file)
{
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return false;
#else
    Q_UNUSED(file);
#endif
    return true;
}

}  // namespace

PathKind KindAt(const QString& path, QString* why)
{
    const QFileInfo info(path);
    const auto other = [&](const char* what) {
        if (why)
            *why = QString::fromLatin1(what);
        return PathKind::Other;
    };
    if (info.isSymLink())
        return other("a link, not a regular file");
    if (!info.exists())
        return PathKind::Missing;
    if (info.isDir())
        return other("a folder, not a regular file");
    if (!info.isFile())
        return other("not a regular file");
    return PathKind::Regular;
}

bool OpenRegularForReading(QFile& in, QString& why)
{
    RegularFile file;
    std::string reason;
    if (!file.Open(in.fileName().toStdString(), RegularFile::Links::Refuse, reason)) {
        why = QString::fromStdString(reason);
        return false;
    }
    if (!in.open(file.NativeHandle(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        why = in.errorString();
        return false;
    }
    file.Release(); // `in` closes it now
    return true;
}

bool WriteAtomically(const QString& path, const QByteArray& bytes, QString& why)
{
    // QSaveFile writes beside the file it is given and renames over it, but
    // follows a link to write beside its target: only a regular file or
    // nothing may stand there, before and after the temporary file is made.
    QString what;
    if (KindAt(path, &what) == PathKind::Other) {
        why = QDir::toNativeSeparators(path) + " became " + what;
        return false;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        why = out.errorString();
        return false;
    }
    if (KindAt(path, &what) == PathKind::Other) {
        out.cancelWriting();
        why = QDir::toNativeSeparators(path) + " became " + what;
        return false;
    }
    // Every step is checked: a failed flush must never let a short file replace the old one.
    errno = 0;
    const bool written = out.write(bytes) == bytes.size() && out.flush() && out.error() == QFileDevice::NoError && SyncToDisk(out);
    const int error = errno; // Qt's own text for a failed flush is "Unknown error"
    if (!written) {
        why = error ? QString::fromLocal8Bit(std::strerror(error)) : out.errorString();
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        why = out.errorString();
        return false;
    }
    return true;
}

void RemoveStrayTemporaryFiles(const QString& path, const QByteArray& start)
{
    const QFileInfo target(path);
    const QString prefix = target.fileName() + '.';
    const QDir folder = target.absoluteDir();
    // Names matched by hand, not by a name filter: QDir's filters are regular expressions, and
    // with MinGW's runtime a thread not started by Qt (the background save) that has matched one
    // crashes as it ends.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QStringView suffix = QStringView(name).mid(prefix.size());
        const bool letters = std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c.unicode() < 128 && c.isLetter(); });
        const bool upper = std::any_of(suffix.begin(), suffix.end(), [](QChar c) { return c.isUpper(); });
        const bool lower = std::any_of(suffix.begin(), suffix.end(), [](QChar c) { return c.isLower(); });
        if (!letters || !upper || !lower)
            continue;
        const QString strayPath = folder.filePath(name);
        QFile stray(strayPath);
        QString why;
        if (OpenRegularForReading(stray, why) && start.startsWith(stray.read(start.size()))) {
            stray.close();
            QFile::remove(strayPath);
        }
    }
}

}  // namespace tavimo
