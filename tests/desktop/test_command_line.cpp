// The command line: what each argument list asks for, and what the real program does with it.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "desktop/command_line.h"

namespace tavimo {
namespace {

using Action = CommandLine::Action;

// One row of the table below: an argument list and what ParseCommandLine must make of it. The rows
// are aggregates filled in member order, so a new member has to be added to every row at the
// matching place.
struct Case {
    const char* label;
    QStringList arguments; // after the program file
    Action action;
    // An optional, because a seed of 0 is a real choice: the SeedZero row expects 0, while a list
    // without --seed expects no value.
    std::optional<std::uint32_t> seed;
    const char* said; // part of the text, for Help, Version and Error
    // GoogleTest finds this by argument-dependent lookup and prints the label when a row fails,
    // instead of a dump of the struct's bytes.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }
};

class CommandLineParsing : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineParsing, ReadsTheArguments)
{
    const Case& c = GetParam();
    // The list starts with the program file, as in argv, so the row's own arguments begin at the
    // second place. The file is given with a folder on purpose: the error text must still start
    // with plain "tavimo: ", not with this path.
    const CommandLine got = ParseCommandLine(QStringList{"/usr/games/tavimo"} + c.arguments);
    EXPECT_EQ(got.action, c.action) << got.text.toStdString();
    // Compares the optionals as a whole, so a stray seed in a Help or Error result fails just as a
    // wrong number does.
    EXPECT_EQ(got.seed, c.seed);
    EXPECT_TRUE(got.text.contains(c.said)) << got.text.toStdString();
    if (c.action == Action::Error) {
        EXPECT_FALSE(got.text.contains('\n')) << "one line only";
        EXPECT_TRUE(got.text.startsWith("tavimo: ")) << got.text.toStdString();
    }
}

// The two seeds around the limit pin the range: 4294967295 is the largest value 32 bits hold and
// must come back whole, while 4294967296 must be an error and not wrap round to 0. Each label also
// becomes the last part of the test's name, as in
// Arguments/CommandLineParsing.ReadsTheArguments/SeedZero, so labels must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineParsing,
    ::testing::Values(
        Case{"Nothing", {}, Action::Run, std::nullopt, ""},
        Case{"Seed", {"--seed", "42"}, Action::Run, 42u, ""},
        Case{"SeedWithEquals", {"--seed=7"}, Action::Run, 7u, ""},
        Case{"SeedZero", {"--seed", "0"}, Action::Run, 0u, ""},
        Case{"SeedLargest", {"--seed", "4294967295"}, Action::Run, 4294967295u, ""},
        Case{"Help", {"--help"}, Action::Help, std::nullopt, "--seed <N>"},
        Case{"HelpShort", {"-h"}, Action::Help, std::nullopt, "Usage: tavimo [options]"},
        Case{"Version", {"--version"}, Action::Version, std::nullopt, "Tavimo 2.7"},
        Case{"UnknownOption", {"--bogus"}, Action::Error, std::nullopt, "bogus"},
        Case{"Positional", {"game.sav"}, Action::Error, std::nullopt, "game.sav"},
        Case{"SeedMissing", {"--seed"}, Action::Error, std::nullopt, "--seed"},
        Case{"SeedTooLarge", {"--seed", "4294967296"}, Action::Error, std::nullopt, "4294967296"},
        Case{"SeedNegative", {"--seed", "-1"}, Action::Error, std::nullopt, "-1"},
        Case{"SeedSigned", {"--seed", "+5"}, Action::Error, std::nullopt, "+5"},
        Case{"SeedWithBlank", {"--seed", " 5"}, Action::Error, std::nullopt, "seed"},
        Case{"SeedHex", {"--seed", "0x10"}, Action::Error, std::nullopt, "0x10"},
        Case{"SeedWord", {"--seed", "abc"}, Action::Error, std::nullopt, "abc"},
        Case{"SeedEmpty", {"--seed="}, Action::Error, std::nullopt, "seed"},
        Case{"SeedTwice", {"--seed", "1", "--seed", "2"}, Action::Error, std::nullopt, "more than once"},
        // Qt's own options pass, with their values, beside the game's.
        Case{"QtStyle", {"-style", "fusion", "--seed", "3"}, Action::Run, 3u, ""},
        Case{"QtStyleWithEquals", {"-style=fusion"}, Action::Run, std::nullopt, ""},
        Case{"QtPlatformAndDisplay", {"-platform", "offscreen", "-display", ":1"}, Action::Run, std::nullopt, ""},
        Case{"QtWindowOptions", {"-qwindowgeometry", "400x300+10+10", "-qwindowtitle", "x", "-reverse"},
             Action::Run, std::nullopt, ""},
        Case{"QtOptionTwoDashes", {"--platform", "xcb", "-session", "1a2b"}, Action::Run, std::nullopt, ""},
        Case{"QtOptionWithoutItsValue", {"-style"}, Action::Error, std::nullopt, "style"},
        Case{"HelpMentionsQtOptions", {"--help"}, Action::Help, std::nullopt, "Qt's standard options"}),
    [](const auto& info) { return std::string(info.param.label); });

// A console 80 columns wide wraps a line of 80, so every line of the help is shorter; and it
// names only Qt options that do something on this system (-display is X11's).
TEST(CommandLineParsing, HelpFitsAnEightyColumnConsoleAndNamesOnlyWorkingQtOptions)
{
    const CommandLine got = ParseCommandLine({"tavimo", "--help"});
    ASSERT_EQ(got.action, Action::Help);
    for (const QString& line : got.text.split('\n'))
        EXPECT_LT(line.size(), 80) << line.toStdString();
    EXPECT_TRUE(got.text.contains("-platform")) << got.text.toStdString();
#ifdef _WIN32
    EXPECT_FALSE(got.text.contains("-display")) << got.text.toStdString();
#else
    EXPECT_TRUE(got.text.contains("-display")) << got.text.toStdString();
#endif
}

// Every error line in one form, naming what was given with its control
// characters escaped and a very long argument cut, so a line stays one line.
// The start-up's display check must look where Qt will: at -platform and -display when given.
TEST(CommandLineParsing, QtsPlatformAndDisplayAreKeptForTheDisplayCheck)
{
    const CommandLine given = ParseCommandLine({"tavimo", "-platform", "offscreen", "-display", ":7", "--seed", "3"});
    EXPECT_EQ(given.action, CommandLine::Action::Run);
    EXPECT_EQ(given.qtPlatform, "offscreen");
    EXPECT_EQ(given.qtDisplay, ":7");
    // Without the options both fields stay empty, which lets a caller tell "not given" from a
    // named platform or display.
    const CommandLine plain = ParseCommandLine({"tavimo"});
    EXPECT_TRUE(plain.qtPlatform.isEmpty());
    EXPECT_TRUE(plain.qtDisplay.isEmpty());
}

TEST(CommandLineErrors, OneLineInOneForm)
{
    const QString longWord(100, 'x');
    const struct {
        const char* label;
        QStringList arguments;
        QString what; // the line between "tavimo: " and "; see 'tavimo --help'"
    } cases[] = {
        // An unknown option as the player typed it, without its value.
        {"unknown option", {"--bogus"}, "unknown option '--bogus'"},
        {"unknown single-dash option", {"-x"}, "unknown option '-x'"},
        {"unknown word with one dash", {"-bogus"}, "unknown option '-bogus'"},
        {"unknown option with a value", {"--bogus=1"}, "unknown option '--bogus'"},
        {"the first of two unknown options", {"--foo", "--bar"}, "unknown option '--foo'"},
        {"missing value", {"--seed"}, "missing value after '--seed'"},
        {"value for a switch", {"--help=1"}, "unexpected value after '--help'"},
        {"positional argument", {"game.sav"}, "unexpected argument 'game.sav'"},
        {"bad seed", {"--seed", "abc"}, "invalid seed 'abc': expected a whole number from 0 to 4294967295"},
        {"seed twice", {"--seed", "1", "--seed", "2"}, "--seed given more than once"},
        {"escape sequence", {"--\x1b[2J\x1b[31mred"}, "unknown option '--\\x1b[2J\\x1b[31mred'"},
        {"newline, return and tab in a seed", {"--seed", "4\n2\r\t"},
         "invalid seed '4\\n2\\r\\t': expected a whole number from 0 to 4294967295"},
        {"other control characters", {QString::fromUtf8("a\x01\x7f\xc2\x9b")}, "unexpected argument 'a\\x01\\x7f\\x9b'"},
        {"line separator", {QString::fromUtf8("a\u2028b")}, "unexpected argument 'a\\u2028b'"},
        {"other languages as they are", {QString::fromUtf8("--选项")}, QString::fromUtf8("unknown option '--选项'")},
        {"60 characters whole", {QString(60, 'y')}, "unexpected argument '" + QString(60, 'y') + "'"},
        {"a long argument cut", {longWord}, "unexpected argument '" + QString(60, 'x') + QString::fromUtf8("…'")},
        {"cut before an escape, never inside", {QString(58, 'z') + "\x1b[0m"},
         "unexpected argument '" + QString(58, 'z') + QString::fromUtf8("…'")},
        // Qt would take these, try no platform at all, and abort.
        {"platform list naming no platform", {"-platform", ";;"}, "-platform ';;' names no platform"},
        {"empty platform", {"-platform", ""}, "-platform '' names no platform"},
        {"separators only", {"-platform", ";:;:"}, "-platform ';:;:' names no platform"},
        {"a long seed cut", {"--seed", longWord + "\n"},
         "invalid seed '" + QString(60, 'x') + QString::fromUtf8("…': expected a whole number from 0 to 4294967295")},
    };
    for (const auto& c : cases) {
        const CommandLine got = ParseCommandLine(QStringList{"/usr/games/tavimo"} + c.arguments);
        EXPECT_EQ(got.action, Action::Error) << c.label;
        EXPECT_EQ(got.text.toStdString(), ("tavimo: " + c.what + "; see 'tavimo --help'").toStdString()) << c.label;
    }
}

// The real program, without any display: answers and errors must come
// before Qt would try to open one (which would fail here).
struct ProgramRun {
    // Stays apart from the codes the tests expect, 0 and 2, so a crash can't pass for an answer.
    int exitCode = -1;
    QString out, err;
};

ProgramRun RunProgram(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    process.setProcessEnvironment(env);
    process.start(TAVIMO_PROGRAM, arguments);
    EXPECT_TRUE(process.waitForFinished(20000));
    // Line ends as written in text mode: "\r\n" on Windows.
    const auto text = [](const QByteArray& bytes) { return QString::fromLocal8Bit(bytes).replace("\r\n", "\n"); };
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            text(process.readAllStandardOutput()), text(process.readAllStandardError())};
}

// Answers that were asked for belong on standard output with exit code 0, and standard error must
// stay empty.
TEST(ProgramCommandLine, HelpAndVersionAnswerWithoutAWindow)
{
    const ProgramRun help = RunProgram({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: tavimo [options]")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--version")) << help.out.toStdString();
    EXPECT_EQ(help.err, "");

    const ProgramRun version = RunProgram({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "Tavimo 2.7\n");
    EXPECT_EQ(version.err, "");
}

TEST(ProgramCommandLine, BadArgumentsExitWithTwoAndOneLine)
{
    // The last seed holds a real newline and an escape character. Printed raw, it would make two
    // line ends and fail the count of one below.
    for (const QStringList& arguments :
         {QStringList{"--bogus"}, QStringList{"--seed", "x1"}, QStringList{"--seed", "1\n2\x1b[31m"}}) {
        const ProgramRun run = RunProgram(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QChar(0x1b))) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("tavimo: ")) << run.err.toStdString();
    }
}

// Qt's options reach QApplication untouched: the game starts with them.
TEST(ProgramCommandLine, QtOptionsStartTheGame)
{
    // Unlike RunProgram, this only waits for the process to start, as the game then keeps running.
    // The caller owns the process and must stop it.
    const auto start = [](QProcess& process, const QStringList& arguments) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb"); // the option must win over this
        // SDL's dummy driver lets the game start on a machine without a sound device.
        env.insert("SDL_AUDIODRIVER", "dummy");
        process.setProcessEnvironment(env);
        process.start(TAVIMO_PROGRAM, QStringList{"-platform", "offscreen"} + arguments);
        return process.waitForStarted(20000);
    };
    // The wait after the kill lets the process end before its QProcess is destroyed.
    const auto stop = [](QProcess& process) {
        process.kill();
        process.waitForFinished(20000);
    };

    QProcess fusion;
    ASSERT_TRUE(start(fusion, {"-style", "fusion"}));
    // A refused command line ends the program at once, with exit code 2.
    EXPECT_FALSE(fusion.waitForFinished(3000)) << fusion.readAllStandardError().toStdString();
    // Taken while the game still runs, so it holds what was written in the first three seconds.
    // Neither the parser's own prefix nor a complaint about the style may be in it.
    const QByteArray said = fusion.readAllStandardError();
    EXPECT_FALSE(said.contains("tavimo:")) << said.toStdString();
    EXPECT_FALSE(said.contains("style")) << said.toStdString();
    stop(fusion);

    // An unknown style is Qt's to refuse, which shows that the option got there.
    QProcess unknown;
    // waitForReadyRead watches only the current read channel, which is standard output by default.
    // Without this the loop below would not wake for the style message.
    unknown.setReadChannel(QProcess::StandardError);
    ASSERT_TRUE(start(unknown, {"-style=nosuchstyle"}));
    QByteArray err;
    // The message may arrive in pieces, so they are joined before each search. The loop also ends
    // when nothing comes for 20 seconds or the process exits, and the check after it then fails.
    while (!err.contains("nosuchstyle") && unknown.waitForReadyRead(20000))
        err += unknown.readAllStandardError();
    EXPECT_TRUE(err.contains("nosuchstyle")) << err.toStdString();
    // Has to come before the stop, which ends the process whatever its state.
    EXPECT_EQ(unknown.state(), QProcess::Running) << "the game goes on in its usual style";
    stop(unknown);
}

}  // namespace
}  // namespace tavimo
