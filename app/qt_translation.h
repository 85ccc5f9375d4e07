// Qt's own texts (standard buttons, context menus) in Chinese, as the rest of the game.
#pragma once
#include <QString>
#include <QStringList>

class QTranslator;

namespace tavimo {

// Where Qt's Chinese translation (qtbase_zh_CN.qm) is looked for, first to last: translations/
// beside the program (where the Windows build ships it, matching the Qt it ships) and Qt's own
// translations folder (Debian's qt6-translations-l10n).
QStringList QtTranslationFolders();

// Loads qtbase_zh_CN.qm from the first of `folders` that has it into `translator` and installs it
// in the application, so that a message box's OK reads 确定. Returns the file loaded, or empty
// when none was found: Qt's texts then stay English, and the game runs as before. `translator`
// must outlive its use (the application's life).
QString InstallQtTranslation(QTranslator& translator, const QStringList& folders = QtTranslationFolders());

}  // namespace tavimo
