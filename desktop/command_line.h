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
    QString qtPlatform;
    QString qtDisplay;
    // Help: the help text. Version: the version line. Error: one line,
    // "tavimo: <what is wrong>; see 'tavimo --help'", in which the arguments
    // quoted have their control characters escaped and are cut when very
    // long. Empty for Run.
    QString text;
};

// Reads the arguments (the program file first, as in argv). Needs no
// QCoreApplication, so that --help works without a display.
CommandLine ParseCommandLine(const QStringList& arguments);

// A seed as written on the command line: decimal digits only, 0 to 2^32 - 1.
std::optional<std::uint32_t> ParseSeed(const QString& text);

// What main() does for Help, Version and Error: prints the text (errors on
// standard error) and returns the exit code (0, or 2 for an error).
int ReportCommandLine(const CommandLine& commandLine);

}  // namespace tavimo
