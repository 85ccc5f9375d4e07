// The game's command line through Qt's parser, checked before the application object is made.
#include "ui/command_line.h"

#include <QCommandLineParser>

#include <cstdio>

#include "ui/build_settings.h"

namespace tavimo {

std::optional<std::uint32_t> ParseSeed(const QString& text)
{
    // Strict on purpose: a seed with a sign, blanks or a base prefix is a typo,
    // and a wrongly read seed would replay some other game without a word.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c.unicode() - u'0');
    }
    if (value > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // "-seed" and "--seed" alike; Qt's own word options are not taken (see below).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromUtf8("Tavimo: swap animal heads to line up three or more."));
    // Our own help and version: Qt's would offer --help-all for Qt's options,
    // which this early parse does not know.
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the name and version and exit.");
    const QCommandLineOption seed("seed", "Deal from seed N (0 to 4294967295): every new game deals the "
                                          "same first board, and the same moves bring the same pieces, so "
                                          "that a game can be replayed.", "N");
    // A session manager restarts a program with -session ID; Qt reads it.
    QCommandLineOption session("session", "", "ID");
    session.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({help, version, seed, session});

    CommandLine result;
    const auto fail = [&result](const QString& what) {
        result.action = CommandLine::Action::Error;
        QString line = what.trimmed();
        if (line.endsWith('.'))
            line.chop(1);
        result.text = "tavimo: " + line + "; see 'tavimo --help'";
        return result;
    };
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail("unexpected argument '" + parser.positionalArguments().constFirst() + "'");
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::Help;
        // Qt names the program from the application object, which does not exist yet.
        result.text = parser.helpText();
        const qsizetype lineEnd = result.text.indexOf('\n');
        result.text.replace(0, lineEnd, "Usage: tavimo [options]");
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        result.text = QString("Tavimo %1\n").arg(settings::kVersion);
        return result;
    }
    if (parser.isSet(seed)) {
        const QStringList values = parser.values(seed);
        if (values.size() > 1)
            return fail("--seed given more than once");
        result.seed = ParseSeed(values.constFirst());
        if (!result.seed)
            return fail("invalid seed '" + values.constFirst() + "': expected a whole number from 0 to 4294967295");
    }
    return result;
}

int ReportCommandLine(const CommandLine& commandLine)
{
    const QByteArray text = commandLine.text.toLocal8Bit();
    if (commandLine.action == CommandLine::Action::Error) {
        std::fprintf(stderr, "%s\n", text.constData());
        return 2;
    }
    std::fputs(text.constData(), stdout);
    return 0;
}

}  // namespace tavimo
