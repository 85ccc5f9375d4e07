// Loading Qt's Chinese translation of its standard texts.
#include "app/qt_translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace tavimo {

QStringList QtTranslationFolders()
{
    return {QDir(QCoreApplication::applicationDirPath()).filePath("translations"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

QString InstallQtTranslation(QTranslator& translator, const QStringList& folders)
{
    // The game speaks Chinese whatever the desktop's language, so the file is named, not
    // chosen by the system's locale.
    for (const QString& folder : folders) {
        if (!folder.isEmpty() && translator.load(QStringLiteral("qtbase_zh_CN"), folder)) {
            QCoreApplication::installTranslator(&translator);
            return translator.filePath();
        }
    }
    return {};
}

}  // namespace tavimo
