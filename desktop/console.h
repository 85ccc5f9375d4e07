// The standard streams of a program built as a Windows GUI program: the console it was started
// from, and Qt's messages on standard error. Elsewhere these do nothing.
#pragma once
#include <QString>
#include <QStringList>
#include <cstdio>

namespace tavimo {

// A Windows GUI program starts without standard streams, unless whoever started it redirected
// them. Attaches to the console of the program that started this one, if it has one, and
// points the streams that lead nowhere at it; redirected streams are kept as they are. A start
// from Explorer has no such console, and nothing changes. Returns whether a console was
// attached.
bool UseParentConsole();

// Qt sends its messages (and so the game's warnings) to the debugger on Windows whenever no
// console is attached, even when standard error was redirected to a file or a pipe: they go to
// standard error instead whenever it leads somewhere. Call it before anything is logged.
void SendMessagesToStandardError();

// The program's arguments as given, its own name first. On Windows argv is in the system's 8-bit
// code page, which loses any character outside it (a folder in C:\users\张三, say): the wide
// command line has them all.
QStringList CommandLineArguments(int argc, char** argv);

// Writes `text` to `stream` (stdout or stderr): into a console as UTF-16, so that any character
// shows as itself; elsewhere in the system's 8-bit encoding, as Qt writes its own messages.
void WriteText(std::FILE* stream, const QString& text);

}  // namespace tavimo
