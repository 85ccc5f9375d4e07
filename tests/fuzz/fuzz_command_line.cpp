// Fuzz target: the command line. Input: arguments separated by zero bytes (the program's name first).
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <string>

#include "desktop/command_line.h"
#include "fuzz_support.h"

namespace {

using tavimo::CommandLine;
using tavimo::fuzz::Require;

// Far above the longest error line: two arguments shown at 60 characters each, and the words around them.
constexpr qsizetype kMaxErrorLine = 240;

bool ControlCharacter(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QStringList arguments;
    for (const QByteArray& argument : QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0'))
        arguments.append(QString::fromLocal8Bit(argument));
    if (arguments.size() > 16)
        return 0;
    const CommandLine line = tavimo::ParseCommandLine(arguments);
    const std::string text = line.text.toStdString();
    switch (line.action) {
    case CommandLine::Action::Error:
        Require(line.text.startsWith("tavimo: ") && line.text.endsWith("; see 'tavimo --help'"), "an error line out of shape: " + text);
        Require(line.text.size() <= kMaxErrorLine, "an error line of " + std::to_string(line.text.size()) + " characters");
        for (char32_t c : line.text.toUcs4())
            Require(!ControlCharacter(c), "a control character unescaped in: " + text);
        break;
    case CommandLine::Action::Run:
        Require(line.text.isEmpty(), "text for a run: " + text);
        if (line.seed)
            Require(tavimo::ParseSeed(QString::number(*line.seed)) == line.seed, "a seed that does not round-trip");
        // Given as the next argument or after "=" in the option's own.
        for (const QString& value : {line.qtPlatform, line.qtDisplay})
            Require(value.isEmpty() || std::any_of(arguments.begin(), arguments.end(), [&](const QString& a) { return a.endsWith(value); }),
                    "a platform or display nobody gave: " + value.toStdString());
        break;
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        Require(line.text.endsWith('\n') && !line.text.trimmed().isEmpty(), "help or version text out of shape");
        break;
    }
    // Any seed the strict reading accepts is written back as the same number.
    for (const QString& argument : arguments)
        if (const auto seed = tavimo::ParseSeed(argument))
            Require(tavimo::ParseSeed(QString::number(*seed)) == seed && argument.toULongLong() == *seed,
                    "a seed read as another number: " + argument.toStdString());
    return 0;
}
