// The config and data folders by the XDG base-directory rules, with Qt's own names in them.
#include "desktop/standard_folders.h"

#include <QDir>
#include <QStandardPaths>

namespace tavimo {

namespace {

QString Folder(QStandardPaths::StandardLocation own, [[maybe_unused]] QStandardPaths::StandardLocation generic,
               [[maybe_unused]] const char* variable, [[maybe_unused]] const char* underHome)
{
    const QString qtFolder = QStandardPaths::writableLocation(own);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
    QString base = qEnvironmentVariable(variable);
    if (!QDir::isAbsolutePath(base)) {
        const QString home = qEnvironmentVariable("HOME");
        if (!QDir::isAbsolutePath(home))
            return {};
        base = QDir(home).filePath(underHome);
    }
    // Qt puts the organisation and application names after its generic folder: the same here.
    const QString names = qtFolder.mid(QStandardPaths::writableLocation(generic).size());
    return QDir::cleanPath(base + names);
#else
    return QDir::isAbsolutePath(qtFolder) ? qtFolder : QString();
#endif
}

}  // namespace

QString AppConfigFolder()
{
    return Folder(QStandardPaths::AppConfigLocation, QStandardPaths::GenericConfigLocation, "XDG_CONFIG_HOME", ".config");
}

QString AppDataFolder()
{
    return Folder(QStandardPaths::AppDataLocation, QStandardPaths::GenericDataLocation, "XDG_DATA_HOME", ".local/share");
}

}  // namespace tavimo
