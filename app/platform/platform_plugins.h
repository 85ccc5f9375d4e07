// The platforms this Qt can load: the keys of the platform plugins in the folders Qt searches.
#pragma once
#include <QString>
#include <QStringList>

namespace tavimo {

// Their names in lower case, sorted. `pluginPath` is the folder given by -platformpluginpath or
// QT_QPA_PLATFORM_PLUGIN_PATH (empty when neither), which Qt searches first. Reads each plugin's
// metadata (some milliseconds): asked only for platforms the start-up cannot judge otherwise.
QStringList InstalledPlatforms(const QString& pluginPath);

}  // namespace tavimo
