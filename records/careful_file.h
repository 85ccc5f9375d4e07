// Careful file access for the records: what stands at a path, bounded opening, durable atomic writes.
#pragma once
#include <QByteArray>
#include <QString>

class QFile;

namespace tavimo {

// What stands at a path, seen without following links: nothing, a regular
// file, or something else.
enum class PathKind { Missing, Regular, Other };
// What stands at `path`; for Other, `why` (if given) says what.
PathKind KindAt(const QString& path, QString* why = nullptr);

// Opens `in` (named already) for reading if it is a regular file and not a
// link, or says why not; never waits on a pipe, even one that took the file's
// place since it was looked at.
bool OpenRegularForReading(QFile& in, QString& why);

// Replaces the file at `path` with `bytes`: written whole to a temporary file
// beside it, made durable, and renamed into place only if every step
// succeeded, so a full disk or a crash leaves the previous file as it was.
// Only a regular file or nothing may stand at `path`. Returns false and says
// why on any failure.
bool WriteAtomically(const QString& path, const QByteArray& bytes, QString& why);

// Removes what a copy killed during WriteAtomically(path) can leave behind:
// "<path>." and six random letters of both cases, holding the start of what
// was written (`start`, or a shorter part of it) or nothing. Call it only
// while no other copy can be writing (under a lock): a player's own
// "<path>.backup" or a file holding anything else is never taken for one.
void RemoveStrayTemporaryFiles(const QString& path, const QByteArray& start);

}  // namespace tavimo
