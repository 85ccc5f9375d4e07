// The fonts built into the program, registered as the application starts: where the platform
// has no fonts of its own for the game's Chinese texts (a browser gives Qt none), the texts are
// drawn with these. Linked only into a build that bundles fonts (cmake/web_assets.cmake).
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStringList>

#include "desktop/warning.h"

namespace {

void RegisterBundledFonts()
{
    const QDir folder(QStringLiteral(":/tavimo/fonts"));
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        if (QFontDatabase::addApplicationFont(folder.filePath(name)) < 0)
            tavimo::Warn("the built-in font " + name.toStdString() + " could not be loaded; Chinese texts may show as boxes");
    }
}

}  // namespace

// Runs inside the application object's constructor, once the platform (and its font database)
// exists and before any window is made, so start-up needs no call of its own.
Q_COREAPP_STARTUP_FUNCTION(RegisterBundledFonts)
