// The game's command line: --help, --version and --seed N, read before any window exists.
#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tavimo {

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    // --seed N: every board of the session comes from this seed.
    std::optional<std::uint32_t> seed;
    // Qt's -platform and -display, when given (the last one given, as Qt reads them): the
    // start-up's display check must ask where Qt will look.
    // A -platform that names no platform at all is an error.
    QString qtPlatform;
    QString qtDisplay;
    QString qtPlatformPluginPath; // -platformpluginpath

    // Help: the help text. Version: the version line. Error: one line,
    // "tavimo: <what is wrong>; see 'tavimo --help'", in which the arguments
    // quoted have their control characters escaped and are cut when very
    // long. Empty for Run.
    QString text;
};

// Reads the arguments (the program file first, as in argv). Needs no
// QCoreApplication, so that --help works without a display.
CommandLine ParseCommandLine(const QStringList& arguments);

// How much of a text an error line shows by default: enough to recognise it.
constexpr int kShownCharacters = 60;

// A text from outside (an argument, an environment value) as an error line shows it: control
// characters escaped (\n, \x1b...), so that the line stays one line and the terminal obeys no
// escape sequence in it, and cut after `limit` characters with "…" (never inside an escape).
QString Shown(const QString& text, int limit = kShownCharacters);

// A seed as written on the command line: decimal digits only, 0 to 2^32 - 1.
std::optional<std::uint32_t> ParseSeed(const QString& text);

// What main() does for Help, Version and Error: prints the text (errors on
// standard error) and returns the exit code (0, or 2 for an error).
int ReportCommandLine(const CommandLine& commandLine);

}  // namespace tavimo
