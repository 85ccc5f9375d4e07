// The real program where no display can be opened: one line and exit code 1, never Qt's abort.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavimo {
namespace {

// An X display that no server holds on this machine now (well above those xvfb-run picks).
QString DeadDisplay()
{
    for (int n = 4700;; ++n)
        if (!QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(n)) && !QFileInfo::exists(QString("/tmp/.X%1-lock").arg(n)))
            return QString(":%1").arg(n);
}

using Variables = std::vector<std::pair<QString, QString>>;

// The environment of a terminal outside any desktop session, with `set` added.
QProcessEnvironment Environment(const Variables& set)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                             "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "QT_QPA_PLATFORM_PLUGIN_PATH"})
        env.remove(name);
    for (const auto& [name, value] : set)
        env.insert(name, value);
    return env;
}

struct GameRun {
    bool crashed = true;
    int exitCode = -1;
    QString err;
    QByteArray out;
};

GameRun RunGame(const Variables& env, const QStringList& arguments = {"--seed", "5"})
{
    QProcess process;
    process.setProcessEnvironment(Environment(env));
    process.setWorkingDirectory(QDir::tempPath());
    process.start(TAVIMO_PROGRAM, arguments);
    EXPECT_TRUE(process.waitForFinished(20000));
    return {process.exitStatus() != QProcess::NormalExit, process.exitCode(),
            QString::fromLocal8Bit(process.readAllStandardError()), process.readAllStandardOutput()};
}

// One line on standard error naming `which`, exit code 1, no abort.
void ExpectOneLine(const GameRun& run, const QString& which)
{
    EXPECT_FALSE(run.crashed) << "no abort";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith("tavimo: cannot open a display (")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(which)) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("Reinstalling")) << run.err.toStdString();
    EXPECT_EQ(run.out, "");
}

struct NoDisplay {
    const char* label;
    Variables env; // "DEAD" stands for a display no server holds, "{run}" for an empty runtime folder
    const char* which; // how the line names the display that failed
    bool needsNoFramebuffer = false, needsNoGpu = false; // platforms that would start with one
    friend void PrintTo(const NoDisplay& c, std::ostream* os) { *os << c.label; }
};

class StartWithoutDisplay : public ::testing::TestWithParam<NoDisplay> {};

TEST_P(StartWithoutDisplay, SaysSoInOneLineAndExitsWithOne)
{
    if ((GetParam().needsNoFramebuffer && QFileInfo::exists("/dev/fb0"))
        || (GetParam().needsNoGpu && QFileInfo::exists("/dev/dri")))
        GTEST_SKIP() << "this machine has the device the platform needs";
    const QString dead = DeadDisplay();
    QTemporaryDir runtime;
    Variables env = GetParam().env;
    for (auto& variable : env)
        variable.second.replace("DEAD", dead).replace("{run}", runtime.path());
    const GameRun run = RunGame(env);
    ExpectOneLine(run, QString(GetParam().which).replace("DEAD", dead).replace("{run}", runtime.path()));
    EXPECT_LE(run.err.size(), 400) << "a value from outside is cut";
    EXPECT_FALSE(run.err.contains('\x1b')) << "a value from outside is escaped";
}

INSTANTIATE_TEST_SUITE_P(
    Program, StartWithoutDisplay,
    ::testing::Values(NoDisplay{"DisplayUnset", {}, "DISPLAY is not set"},
                      NoDisplay{"NoServer", {{"DISPLAY", "DEAD"}}, "'DEAD' does not answer"},
                      NoDisplay{"NoServerXcbChosen", {{"DISPLAY", "DEAD"}, {"QT_QPA_PLATFORM", "xcb"}}, "'DEAD' does not answer"},
                      NoDisplay{"X11SessionWithoutServer", {{"XDG_SESSION_TYPE", "x11"}}, "DISPLAY is not set"},
                      // Wayland first, then X, as Qt 6 tries them: neither there, one line for both.
                      NoDisplay{"GnomeWaylandWithoutCompositorOrX",
                                {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "GNOME"}, {"XDG_RUNTIME_DIR", "{run}"}},
                                "(no Wayland compositor answers at '{run}/wayland-0'; DISPLAY is not set)"},
                      NoDisplay{"CompositorNamedButGone", {{"WAYLAND_DISPLAY", "{run}/wayland-9"}, {"DISPLAY", "DEAD"}},
                                "(no Wayland compositor answers at '{run}/wayland-9'; the X display 'DEAD' does not answer)"},
                      NoDisplay{"WaylandWithoutRuntimeFolder", {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", ""}},
                                "XDG_RUNTIME_DIR is not set"},
                      NoDisplay{"WaylandSocketNotOpen", {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_SOCKET", "987"}},
                                "WAYLAND_SOCKET '987' is no open file"},
                      // Values Qt would take, try, and abort on.
                      NoDisplay{"PlatformListNamingNone", {{"QT_QPA_PLATFORM", ";;"}}, "QT_QPA_PLATFORM ';;' names no platform"},
                      NoDisplay{"UnknownPlatform", {{"QT_QPA_PLATFORM", "bogus"}}, "Qt has no platform 'bogus'"},
                      NoDisplay{"PlatformFailingOnItsOwn", {{"QT_QPA_PLATFORM", "eglfs"}}, "Qt could not start the platform 'eglfs'", false, true},
                      // Qt's linuxfb plugin leaves its input handlers (libinput, xkbcommon, udev) behind when
                      // it finds no screen: a leak of Qt's, which the sanitizer build is not asked to judge here.
                      NoDisplay{"PlatformWithoutScreen", {{"QT_QPA_PLATFORM", "linuxfb"}, {"ASAN_OPTIONS", "detect_leaks=0"}},
                                "the platform 'linuxfb' has no screen", true},
                      // Values from outside, escaped and cut: the terminal obeys no sequence in them.
                      NoDisplay{"DisplayWithEscapesAndLong", {{"DISPLAY", "\x1b[31m:1\x1b[0m" + QString(65536, 'x')}},
                                "DISPLAY '\\x1b[31m:1\\x1b[0mxxx"},
                      NoDisplay{"CompositorNameWithEscapes", {{"WAYLAND_DISPLAY", "/\x1b]0;title\x07"}},
                                "answers at '/\\x1b]0;title\\x07'"}),
    [](const auto& info) { return std::string(info.param.label); });

// A server that refuses says why; libxcb writes that itself to standard error, which would make
// two lines.
TEST(StartWithoutDisplay, RefusingServerGivesItsReasonInTheSameLine)
{
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty())
        GTEST_SKIP() << "no Xvfb";
    // The server's authority file: one cookie, which the game is not given.
    QTemporaryDir dir;
    QFile authority(dir.filePath("server-authority"));
    ASSERT_TRUE(authority.open(QIODevice::WriteOnly));
    const auto field = [&](const QByteArray& bytes) {
        authority.write(QByteArray(1, char(bytes.size() >> 8)) + char(bytes.size() & 0xff) + bytes);
    };
    authority.write("\xff\xff"); // any address
    field("");
    field("");
    field("MIT-MAGIC-COOKIE-1");
    field(QByteArray(16, '\x5a'));
    authority.close();

    QProcess server;
    server.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-auth", authority.fileName()});
    ASSERT_TRUE(server.waitForReadyRead(20000)) << "Xvfb did not start";
    const QString display = ":" + QString::fromLatin1(server.readLine()).trimmed();
    const GameRun run = RunGame({{"DISPLAY", display}, {"XAUTHORITY", dir.filePath("none")}});
    server.terminate();
    server.waitForFinished();
    ExpectOneLine(run, "'" + display + "' refuses the connection: ");
}

// An option that names only platforms Qt does not have is a bad option: exit code 2, the
// platforms there are, never Qt's abort.
TEST(StartWithoutDisplay, UnknownPlatformOptionIsAnErrorOfTheCommandLine)
{
    const GameRun run = RunGame({}, {"-platform", "bogus\x1b[2J"});
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith("tavimo: -platform 'bogus\\x1b[2J': Qt has no platform 'bogus\\x1b[2j' (it has: "))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("xcb")) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith("; see 'tavimo --help'\n")) << run.err.toStdString();
}

// A platform that needs no display still starts: the check stands aside. Named by the
// environment or by the option, in each spelling the command line takes (Qt itself reads only
// "-platform NAME": the game hands on what it checked).
TEST(StartWithoutDisplay, OffscreenStillStarts)
{
    struct Case {
        const char* platformVariable;
        QStringList options;
    };
    const Case cases[] = {
        {"offscreen", {}},
        {nullptr, {"-platform", "offscreen"}},
        {nullptr, {"-platform=offscreen"}},
        {nullptr, {"--platform=offscreen"}},
    };
    for (const Case& c : cases) {
        const std::string shown = c.options.isEmpty() ? "QT_QPA_PLATFORM=offscreen" : c.options.join(' ').toStdString();
        QProcess process;
        process.setProcessEnvironment(c.platformVariable
                                          ? Environment({{"QT_QPA_PLATFORM", c.platformVariable}, {"SDL_AUDIODRIVER", "dummy"}})
                                          : Environment({{"SDL_AUDIODRIVER", "dummy"}}));
        process.start(TAVIMO_PROGRAM, c.options);
        ASSERT_TRUE(process.waitForStarted()) << shown;
        // A refused start ends at once; a game runs until it is closed.
        EXPECT_FALSE(process.waitForFinished(1500)) << shown << ": " << process.readAllStandardError().toStdString();
        process.kill();
        process.waitForFinished();
        EXPECT_FALSE(process.readAllStandardError().contains("cannot open a display")) << shown;
    }
}

}  // namespace
}  // namespace tavimo
