// The pages for players say what the game does: their key tables are the game's own.
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include "ui/keys.h"

namespace tavimo {
namespace {

// The rows of the first table under the heading `heading`, each as its cells.
QList<QStringList> TableUnder(const QString& file, const QString& heading)
{
    QFile page(file);
    if (!page.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read " << file.toStdString();
        return {};
    }
    const QStringList lines = QString::fromUtf8(page.readAll()).split('\n');
    QList<QStringList> rows;
    bool under = false;
    for (const QString& line : lines) {
        if (line.startsWith('#'))
            under = line == heading || (under && !line.startsWith("## ") && !line.startsWith("# "));
        if (!under || !line.startsWith('|')) {
            if (!rows.isEmpty())
                break; // the table ended
            continue;
        }
        QStringList cells = line.mid(1, line.size() - 2).split('|');
        for (QString& cell : cells)
            cell = cell.trimmed();
        if (!cells.value(0).startsWith("---"))
            rows << cells;
    }
    return rows.isEmpty() ? rows : rows.mid(1); // without the header
}

// The players' page in Chinese lists the board tooltip's lines, in its order and words.
TEST(PlayersPage, KeyTableIsTheGames)
{
    const QList<QStringList> rows = TableUnder(TAVIMO_SOURCE_DIR "/README.zh-CN.md", QString::fromUtf8("## 按键"));
    QStringList tooltip = KeysToolTip().split('\n');
    tooltip.removeFirst(); // "键盘:"
    ASSERT_EQ(rows.size(), tooltip.size()) << "one row for each line of the game's key table";
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ((rows[i].value(0) + "  " + rows[i].value(1)).toStdString(), tooltip[i].toStdString()) << "row " << i + 1;
}

// The README's table names the same keys in the same order (its words are English).
TEST(PlayersPage, ReadmeKeyTableNamesTheGamesKeys)
{
    const QList<QStringList> rows = TableUnder(TAVIMO_SOURCE_DIR "/README.md", "# Tavimo");
    const std::vector<KeyLine>& table = KeyTable();
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(table.size()));
    for (std::size_t i = 0; i < table.size(); ++i) {
        QStringList names;
        for (const auto& [key, action] : table[i].keys)
            names << QKeySequence(key).toString(QKeySequence::NativeText);
        const QString expected = table[i].name ? QStringLiteral("arrows") : names.join(", ");
        EXPECT_EQ(rows[static_cast<qsizetype>(i)].value(0).toStdString(), expected.toStdString()) << "row " << i + 1;
    }
}

}  // namespace
}  // namespace tavimo
