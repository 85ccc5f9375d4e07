// The game's command line through Qt's parser, checked before the application object is made.
#include "desktop/command_line.h"

#include <QCommandLineParser>

#include <cstdio>

#include "desktop/build_settings.h"
#include "desktop/console.h"
#include "desktop/platform_list.h"

namespace tavimo {

namespace {

// Qt's standard options, taken by QApplication (and, for some, the X11 platform) from argv:
// those followed by a value, and the switches.
constexpr const char* kQtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "display", "geometry", "title", "icon", "name", "visual", "style",
    "stylesheet", "qmljsdebugger",
};
constexpr const char* kQtSwitches[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

// How an error line writes character c: control characters escaped (\n,
// \x1b…), so that the line stays one line and the terminal obeys no escape
// sequence in it; empty for a character written as it is.
QString Escaped(char32_t c)
{
    switch (c) {
    case U'\n': return QStringLiteral("\\n");
    case U'\r': return QStringLiteral("\\r");
    case U'\t': return QStringLiteral("\\t");
    case 0x2028: return QStringLiteral("\\u2028"); // line separator
    case 0x2029: return QStringLiteral("\\u2029"); // paragraph separator
    default:
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            return QStringLiteral("\\x%1").arg(static_cast<uint>(c), 2, 16, QLatin1Char('0'));
        return {};
    }
}

// The argument in which the player typed the option the parser calls `name` (which it gives
// without its dashes and value), up to any "=value": "--bogus" for "--bogus=1", "-x" for "-x".
QString TypedOption(const QStringList& arguments, const QString& name)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break; // what follows is no option
        if (!argument.startsWith('-'))
            continue;
        const QString option = argument.left(argument.indexOf('=') < 0 ? argument.size() : argument.indexOf('='));
        qsizetype dashes = 0;
        while (dashes < option.size() && option[dashes] == '-')
            ++dashes;
        if (option.mid(dashes) == name)
            return option;
    }
    return (name.size() == 1 ? "-" : "--") + name;
}

// The parser's own complaint in the game's style: lower case, no full stop.
// It only ever names an option the game knows, but is shown safely all the same.
QString ParserComplaint(const QCommandLineParser& parser, const QStringList& arguments)
{
    if (!parser.unknownOptionNames().isEmpty())
        return "unknown option '" + Shown(TypedOption(arguments, parser.unknownOptionNames().constFirst())) + "'";
    QString text = parser.errorText().trimmed();
    if (text.endsWith('.'))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return Shown(text);
}

// QApplication's own options (-style fusion, -platform offscreen, a session manager's
// -session ID…) are accepted, unlisted in the help, and left in argv for QApplication, which reads them.
void AcceptQtOptions(QCommandLineParser& parser)
{
    for (const char* name : kQtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), "value");
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtSwitches) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

}  // namespace

QString Shown(const QString& text, int limit)
{
    QString out;
    int shown = 0;
    for (const char32_t c : text.toUcs4()) {
        const QString escaped = Escaped(c);
        const int length = escaped.isEmpty() ? 1 : static_cast<int>(escaped.size());
        if (shown + length > limit) {
            out += QChar(0x2026);
            break;
        }
        out += escaped.isEmpty() ? QString::fromUcs4(&c, 1) : escaped;
        shown += length;
    }
    return out;
}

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
    // "-seed" and "--seed" alike, as Qt reads its own options with one dash or two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromUtf8("Tavimo: swap animal heads to line up three or more."));
    // Our own help and version: Qt's would offer --help-all for Qt's options,
    // which this early parse does not know.
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the name and version and exit.");
    const QCommandLineOption seed("seed", "Deal from seed N (0 to 4294967295): every new game deals the "
                                          "same first board, and the same moves bring the same pieces, so "
                                          "that a game can be replayed.", "N");
    parser.addOptions({help, version, seed});
    AcceptQtOptions(parser);

    CommandLine result;
    const auto fail = [&result](const QString& what) {
        result.action = CommandLine::Action::Error;
        result.text = "tavimo: " + what + "; see 'tavimo --help'";
        return result;
    };
    if (!parser.parse(arguments))
        return fail(ParserComplaint(parser, arguments));
    if (!parser.positionalArguments().isEmpty())
        return fail("unexpected argument '" + Shown(parser.positionalArguments().constFirst()) + "'");
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::Help;
        // Qt names the program from the application object, which does not exist yet.
        result.text = parser.helpText();
        const qsizetype lineEnd = result.text.indexOf('\n');
        result.text.replace(0, lineEnd, "Usage: tavimo [options]");
        // Each line stays under 80 columns: a console that wide would wrap a full one. Only the
        // options that do something here: -display names an X server.
#ifdef _WIN32
        result.text += "\nQt's standard options work too, such as\n  -style, -platform, -qwindowgeometry\n";
#else
        result.text += "\nQt's standard options work too, such as\n  -style, -platform, -display, -qwindowgeometry\n";
#endif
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
            return fail("invalid seed '" + Shown(values.constFirst()) + "': expected a whole number from 0 to 4294967295");
    }
    if (parser.isSet("platform")) {
        result.qtPlatform = parser.values("platform").constLast();
        // Qt would take such a value, try nothing, and abort.
        if (PlatformList(result.qtPlatform).empty())
            return fail("-platform '" + Shown(result.qtPlatform) + "' names no platform");
    }
    if (parser.isSet("platformpluginpath"))
        result.qtPlatformPluginPath = parser.values("platformpluginpath").constLast();
    if (parser.isSet("display"))
        result.qtDisplay = parser.values("display").constLast();
    return result;
}

int ReportCommandLine(const CommandLine& commandLine)
{
    // A Windows GUI program has no console of its own: the text goes to the one it was started from.
    UseParentConsole();
    if (commandLine.action == CommandLine::Action::Error) {
        WriteText(stderr, commandLine.text + '\n');
        return 2;
    }
    WriteText(stdout, commandLine.text);
    return 0;
}

}  // namespace tavimo
