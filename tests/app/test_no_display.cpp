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
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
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

GameRun RunGame(const Variables& env)
{
    QProcess process;
    process.setProcessEnvironment(Environment(env));
    process.setWorkingDirectory(QDir::tempPath());
    process.start(TAVIMO_PROGRAM, {"--seed", "5"});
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
    Variables env; // "DEAD" stands for a display no server holds
    const char* which; // how the line names the display that failed
    friend void PrintTo(const NoDisplay& c, std::ostream* os) { *os << c.label; }
};

class StartWithoutDisplay : public ::testing::TestWithParam<NoDisplay> {};

TEST_P(StartWithoutDisplay, SaysSoInOneLineAndExitsWithOne)
{
    const QString dead = DeadDisplay();
    Variables env = GetParam().env;
    for (auto& variable : env)
        variable.second.replace("DEAD", dead);
    ExpectOneLine(RunGame(env), QString(GetParam().which).replace("DEAD", dead));
}

INSTANTIATE_TEST_SUITE_P(
    Program, StartWithoutDisplay,
    ::testing::Values(NoDisplay{"DisplayUnset", {}, "DISPLAY is not set"},
                      NoDisplay{"NoServer", {{"DISPLAY", "DEAD"}}, "'DEAD' does not answer"},
                      NoDisplay{"NoServerXcbChosen", {{"DISPLAY", "DEAD"}, {"QT_QPA_PLATFORM", "xcb"}}, "'DEAD' does not answer"},
                      NoDisplay{"X11SessionWithoutServer", {{"XDG_SESSION_TYPE", "x11"}}, "DISPLAY is not set"}),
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

// A platform that needs no display still starts: the check stands aside.
TEST(StartWithoutDisplay, OffscreenStillStarts)
{
    QProcess process;
    process.setProcessEnvironment(Environment({{"QT_QPA_PLATFORM", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}}));
    process.start(TAVIMO_PROGRAM, {});
    ASSERT_TRUE(process.waitForStarted());
    // A refused start ends at once; a game runs until it is closed.
    EXPECT_FALSE(process.waitForFinished(1500)) << process.readAllStandardError().toStdString();
    process.kill();
    process.waitForFinished();
    EXPECT_FALSE(process.readAllStandardError().contains("cannot open a display"));
}

}  // namespace
}  // namespace tavimo
