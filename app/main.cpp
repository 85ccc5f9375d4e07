// Program entry: the command line, the display check, the application, its main window, and the message loop.
#include <QApplication>
#include <QTranslator>

#include <optional>

#include "app/application.h"
#include "app/qt_translation.h"
#include "app/running_mark.h"
#include "app/platform/display_check.h"
#include "app/platform/platform_start.h"
#include "desktop/build_settings.h"
#include "desktop/command_line.h"
#include "desktop/console.h"
#include "desktop/standard_folders.h"
#include "flow/program.h"

int main(int argc, char** argv)
{
    tavimo::SendMessagesToStandardError();
    // Read before the application object exists: --help and a typo must not
    // need a display, and must never open a window.
    const QStringList arguments = tavimo::CommandLineArguments(argc, argv);
    const tavimo::CommandLine commandLine = tavimo::ParseCommandLine(arguments);
    if (commandLine.action != tavimo::CommandLine::Action::Run)
        return tavimo::ReportCommandLine(commandLine);
    // From here until the process ends the installer refuses to replace or remove the game.
    tavimo::MarkRunning();

    // Qt would abort, and ask to reinstall the game, when no platform it tries can start.
    std::optional<tavimo::DisplayCheck> display(std::in_place, commandLine);
    if (!display->Problem().isEmpty())
        return display->Refuse();
    tavimo::QtArguments qtArguments(argc, argv, *display);
    // The config and data folders and the window class go by this name, not the file's.
    QCoreApplication::setApplicationName(tavimo::kApplicationName);
    tavimo::PlatformStartWatch watch(display->PlatformNames());
    QApplication app(qtArguments.Count(), qtArguments.Values());
    display.reset(); // the application has its own connection now
    if (!watch.FinishWithScreen())
        return 1;
    // Standard buttons and menus that Qt draws read in Chinese, as the game's own texts.
    QTranslator qtTexts;
    tavimo::InstallQtTranslation(qtTexts);

    // The task bar and Wayland match the window to its menu entry by this name.
    QGuiApplication::setDesktopFileName(tavimo::settings::kApplicationId);
    tavimo::Program.SeedOverride = commandLine.seed;
    return tavimo::RunTavimo(app);
}
