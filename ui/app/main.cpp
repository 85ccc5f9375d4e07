// Program entry: the command line, the application, its main window, and the message loop.
#include <QApplication>

#include <cstdio>
#include <optional>

#include "flow/program.h"
#include "ui/app/application.h"
#include "desktop/build_settings.h"
#include "desktop/command_line.h"
#include "desktop/warning.h"
#include "ui/app/display_check.h"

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
    // Qt would abort, and ask to reinstall the game, when no display can be opened.
    std::optional<tavimo::DisplayCheck> display(std::in_place, commandLine.qtPlatform.toStdString(),
                                                commandLine.qtDisplay.toStdString());
    if (!display->Problem().empty()) {
        tavimo::Warn(display->Problem() + "; the game needs a graphical desktop session");
        return 1;
    }

    QApplication app(argc, argv);
    display.reset(); // the application has its own connection now
    // The task bar and Wayland match the window to its menu entry by this name.
    QGuiApplication::setDesktopFileName(tavimo::settings::kApplicationId);
    tavimo::Program.SeedOverride = commandLine.seed;
    return tavimo::RunTavimo(app);
}
