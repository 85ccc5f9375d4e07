// Finding Qt's platform plugins before the application object exists, in the folders Qt searches.
#include "app/platform/platform_plugins.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPluginLoader>

namespace tavimo {

namespace {

bool IsPlatformPlugin(const QJsonObject& metaData)
{
    return metaData.value("IID").toString().startsWith("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface");
}

void AddKeys(const QJsonObject& metaData, QStringList& names)
{
    if (!IsPlatformPlugin(metaData))
        return;
    for (const QJsonValue key : metaData.value("MetaData").toObject().value("Keys").toArray())
        names << key.toString().toLower();
}

}  // namespace

QStringList InstalledPlatforms(const QString& pluginPath)
{
    // Qt's library paths, without asking QCoreApplication for them before it exists: the
    // plugin folder of the installation, QT_PLUGIN_PATH, and the program's own folder.
    QStringList folders;
    if (!pluginPath.isEmpty())
        folders << pluginPath << pluginPath + "/platforms";
    for (const QString& path : qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
        folders << path + "/platforms";
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms";
    folders << QFileInfo("/proc/self/exe").canonicalPath() + "/platforms";

    QStringList names;
    for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins())
        AddKeys(plugin.metaData(), names);
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            if (QLibrary::isLibrary(file))
                AddKeys(QPluginLoader(dir.filePath(file)).metaData(), names);
        }
    }
    names.sort();
    names.removeDuplicates();
    return names;
}

}  // namespace tavimo
