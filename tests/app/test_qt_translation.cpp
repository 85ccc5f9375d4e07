// Qt's standard texts in Chinese: loaded from translations/ beside the program or from Qt's own folder.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include "app/qt_translation.h"
#include "ui/keys.h"

namespace tavimo {
namespace {

QString OkText()
{
    QMessageBox box(QMessageBox::NoIcon, "Tavimo", "text", QMessageBox::Ok);
    return box.button(QMessageBox::Ok)->text();
}

// The installed translation (Debian's qt6-translations-l10n), or empty where it is missing.
QString SystemTranslation()
{
    const QString file = QtTranslationFolders().constLast() + "/qtbase_zh_CN.qm";
    return QFile::exists(file) ? file : QString();
}

TEST(QtTranslation, TheStandardButtonReadsInChineseFromQtsFolder)
{
    if (SystemTranslation().isEmpty())
        GTEST_SKIP() << "no qtbase_zh_CN.qm in Qt's translations folder (qt6-translations-l10n)";
    EXPECT_EQ(OkText().remove('&'), "OK") << "English before";
    const QString englishKeys = KeysToolTip();
    EXPECT_TRUE(englishKeys.contains("Space/Return")) << englishKeys.toStdString();
    {
        QTranslator translator;
        EXPECT_EQ(InstallQtTranslation(translator), SystemTranslation());
        EXPECT_EQ(OkText(), QString::fromUtf8("确定"));
        // The keys keep the names on their caps (Qt would say 空格 and 回车): the tooltips, the
        // players' pages and what a screen reader is told stay as they were.
        EXPECT_EQ(KeysToolTip(), englishKeys);
        EXPECT_EQ(ButtonToolTip(QString::fromUtf8("开始"), KeyAction::Start), QString::fromUtf8("开始 (F2, Ctrl+N)"));
    }
    EXPECT_EQ(OkText().remove('&'), "OK") << "a translator removes itself when it goes";
}

TEST(QtTranslation, TheCopyBesideTheProgramComesFirst)
{
    if (SystemTranslation().isEmpty())
        GTEST_SKIP() << "no qtbase_zh_CN.qm to copy (qt6-translations-l10n)";
    QTemporaryDir beside;
    const QString copy = beside.filePath("translations/qtbase_zh_CN.qm");
    ASSERT_TRUE(QDir(beside.path()).mkdir("translations"));
    ASSERT_TRUE(QFile::copy(SystemTranslation(), copy));
    QTranslator translator;
    EXPECT_EQ(InstallQtTranslation(translator, {beside.filePath("translations"), QtTranslationFolders().constLast()}), copy);
    EXPECT_EQ(OkText(), QString::fromUtf8("确定"));
}

TEST(QtTranslation, WithoutTheFileQtsTextsStayAndNothingElseChanges)
{
    QTemporaryDir empty;
    QTranslator translator;
    EXPECT_EQ(InstallQtTranslation(translator, {empty.path(), empty.filePath("missing"), QString()}), QString());
    EXPECT_EQ(OkText().remove('&'), "OK");
}

TEST(QtTranslation, LookedForBesideTheProgramThenInQtsFolder)
{
    const QStringList folders = QtTranslationFolders();
    ASSERT_EQ(folders.size(), 2);
    EXPECT_EQ(folders[0], QCoreApplication::applicationDirPath() + "/translations");
}

}  // namespace
}  // namespace tavimo
