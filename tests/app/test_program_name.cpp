// The real game under another file name, on X11 (Xvfb): its window class and its config folder stay the game's.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "tests/app/display_servers.h"

namespace tavimo {
namespace {

// Runs an X client to its end: its standard output, or empty after a failure.
QString RunX(const QString& display, const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

TEST(ProgramName, ALinkOfAnotherNameKeepsTheGamesWindowClassAndConfigFolder)
{
    for (const char* tool : {"xdotool", "xprop"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " (scripts/install-deps.sh installs it)";
    Xvfb x;
    ASSERT_FALSE(x.Display().isEmpty());
    QTemporaryDir home;
    const QString link = home.filePath("tavimo-link");
    ASSERT_TRUE(QFile::link(TAVIMO_PROGRAM, link));
    ASSERT_TRUE(QDir(home.path()).mkdir("work"));

    QProcess game;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "RESOURCE_NAME"})
        env.remove(name);
    env.insert("DISPLAY", x.Display());
    env.insert("SDL_AUDIODRIVER", "dummy");
    env.insert("HOME", home.path());
    // Relative: the base-directory rules say to ignore them, so the folders under HOME count.
    env.insert("XDG_CONFIG_HOME", "config");
    env.insert("XDG_DATA_HOME", "data");
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(home.filePath("work"));
    game.setProcessChannelMode(QProcess::MergedChannels);
    game.start(link, {});
    ASSERT_TRUE(game.waitForStarted());

    const QString window = RunX(x.Display(), "xdotool", {"search", "--sync", "--onlyvisible", "--name", "^Tavimo$"}).section('\n', 0, 0);
    ASSERT_FALSE(window.isEmpty()) << game.readAll().toStdString();
    EXPECT_EQ(RunX(x.Display(), "xprop", {"-id", window, "WM_CLASS"}).toStdString(), "WM_CLASS(STRING) = \"tavimo\", \"tavimo\"");

    // S drops the Sound menu, Down chooses its first item, Return switches it: the switches are written.
    RunX(x.Display(), "xdotool", {"windowfocus", "--sync", window, "key", "--delay", "300", "s", "Down", "Return"});
    const QString settings = home.filePath(".config/tavimo/settings.ini");
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(settings) && waited.elapsed() < 10000)
        QThread::msleep(50);
    EXPECT_TRUE(QFile::exists(settings)) << "files: "
        << QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(' ').toStdString();
    EXPECT_FALSE(QDir(home.filePath(".config/tavimo-link")).exists());
    EXPECT_EQ(QDir(home.filePath("work")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString(), "")
        << "nothing under the working folder";
    game.kill();
    game.waitForFinished();
}

}  // namespace
}  // namespace tavimo
