// The command line: what each argument list asks for, and what the real program does with it.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "desktop/command_line.h"

namespace tavimo {
namespace {

using Action = CommandLine::Action;

struct Case {
    const char* label;
    QStringList arguments; // after the program file
    Action action;
    std::optional<std::uint32_t> seed;
    const char* said; // part of the text, for Help, Version and Error
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }
};

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, ReadsTheArguments)
{
    const Case& c = GetParam();
    const CommandLine got = ParseCommandLine(QStringList{"/usr/games/tavimo"} + c.arguments);
    EXPECT_EQ(got.action, c.action) << got.text.toStdString();
    EXPECT_EQ(got.seed, c.seed);
    EXPECT_TRUE(got.text.contains(c.said)) << got.text.toStdString();
    if (c.action == Action::Error) {
        EXPECT_FALSE(got.text.contains('\n')) << "one line only";
        EXPECT_TRUE(got.text.startsWith("tavimo: ")) << got.text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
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
        Case{"SeedTwice", {"--seed", "1", "--seed", "2"}, Action::Error, std::nullopt, "more than once"}),
    [](const auto& info) { return std::string(info.param.label); });

// The real program, without any display: answers and errors must come
// before Qt would try to open one (which would fail here).
struct ProgramRun {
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
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(ProgramCommandLineTest, HelpAndVersionAnswerWithoutAWindow)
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

TEST(ProgramCommandLineTest, BadArgumentsExitWithTwoAndOneLine)
{
    for (const QStringList& arguments : {QStringList{"--bogus"}, QStringList{"--seed", "x1"}}) {
        const ProgramRun run = RunProgram(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("tavimo: ")) << run.err.toStdString();
    }
}

}  // namespace
}  // namespace tavimo
