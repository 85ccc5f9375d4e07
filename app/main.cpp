// Program entry: the command line, the display check, the application, its main window, and the message loop.
#include <QApplication>
#include <QTranslator>

#include <optional>
#include <string>
#include <vector>

#include "flow/program.h"
#include "app/application.h"
#include "app/qt_translation.h"
#include "desktop/build_settings.h"
#include "desktop/command_line.h"
#include "desktop/standard_folders.h"
#include "desktop/warning.h"
#include "app/platform/display_check.h"
#include "app/platform/platform_start.h"

int main(int argc, char** argv)
{
    // Read before the application object exists: --help and a typo must not
    // need a display, and must never open a window.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const tavimo::CommandLine commandLine = tavimo::ParseCommandLine(arguments);
    if (commandLine.action != tavimo::CommandLine::Action::Run)
        return tavimo::ReportCommandLine(commandLine);
    // Qt would abort, and ask to reinstall the game, when no platform it tries can start.
    std::optional<tavimo::DisplayCheck> display(std::in_place, commandLine);
    if (!display->Problem().isEmpty()) {
        const QString problem = display->Problem();
        tavimo::Warn((display->ExitCode() == 2 ? problem : problem + "; the game needs a graphical desktop session").toStdString());
        return display->ExitCode();
    }
    // Platforms that cannot start are left out of Qt's list by a -platform of our own after the
    // player's: Qt reads the last one.
    // The window class (X11's instance name) is the game's whatever the program file is called;
    // a -name of the player's own comes later and wins.
    char nameOption[] = "-name";
    std::string applicationName = tavimo::kApplicationName;
    std::vector<char*> qtArguments{argv[0], nameOption, applicationName.data()};
    qtArguments.insert(qtArguments.end(), argv + 1, argv + argc);
    char platformOption[] = "-platform";
    QByteArray platforms = display->PlatformsForQt().toLocal8Bit();
    if (!platforms.isEmpty()) {
        qtArguments.push_back(platformOption);
        qtArguments.push_back(platforms.data());
    }
    qtArguments.push_back(nullptr);
    int qtArgumentCount = static_cast<int>(qtArguments.size()) - 1;

    // The config and data folders and the window class go by this name, not the file's.
    QCoreApplication::setApplicationName(tavimo::kApplicationName);
    tavimo::PlatformStartWatch watch(display->PlatformNames());
    QApplication app(qtArgumentCount, qtArguments.data());
    display.reset(); // the application has its own connection now
    if (const QString problem = tavimo::ScreenProblem(); !problem.isEmpty()) {
        watch.Finish(false);
        tavimo::Warn((problem + "; the game needs a graphical desktop session").toStdString());
        return 1;
    }
    watch.Finish(true);
    // Standard buttons and menus that Qt draws read in Chinese, as the game's own texts.
    QTranslator qtTexts;
    tavimo::InstallQtTranslation(qtTexts);
    // The task bar and Wayland match the window to its menu entry by this name.
    QGuiApplication::setDesktopFileName(tavimo::settings::kApplicationId);
    tavimo::Program.SeedOverride = commandLine.seed;
    return tavimo::RunTavimo(app);
}
