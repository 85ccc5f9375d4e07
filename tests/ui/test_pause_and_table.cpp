// Pause and the best-times table.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "support/board_rows.h"
#include "ui/dialogs/best_times_dialog.h"
#include "ui/board_view/pause_cover.h"
#include "ui/keyboard_play.h"
#include "sound/mixer.h"
#include "window_fixture.h"

namespace tavimo {
namespace {

const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);

class Pause : public testing::GameWindow {
protected:
    bool Covered() const { return form->cover->isVisible(); }
    // The chequer of empty tiles shows where the pieces were.
    void ExpectCoveredPixels()
    {
        for (auto [row, col] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{8, 8}, std::pair{8, 7}}) {
            const int x = (col - 1) * 50 + 25, y = (row - 1) * 50 + 25;
            EXPECT_EQ(ShownPixel(x, y), (row + col) % 2 ? kGreen : kYellow) << row << "," << col;
            EXPECT_NE(BoardPixel(x, y), ShownPixel(x, y)) << "a piece lies under the cover";
        }
    }
};

TEST_F(Pause, PStopsTheClockCoversTheBoardAndPAgainGoesOn)
{
    form->TBStartClick();
    Ticks(9);
    ASSERT_EQ(form->StatusPanel0->text(), "耗时: 1s");
    const QImage playing = form->grab().toImage();
    const auto cells = Program.Board->cells;

    Key(Qt::Key_P);
    EXPECT_TRUE(Program.Play.paused);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_TRUE(Covered());
    ExpectCoveredPixels();
    EXPECT_TRUE(form->StatusPanel2->isVisible());
    EXPECT_EQ(form->StatusPanel2->text(), "游戏暂停");

    // Ticks already under way, board keys and board presses change nothing.
    Ticks(30);
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Space, Qt::Key_H, Qt::Key_Return})
        Key(key);
    EXPECT_EQ(Program.StepCount, 3);
    EXPECT_EQ(form->StatusPanel0->text(), "耗时: 1s");
    EXPECT_EQ(Program.Board->cells, cells);
    EXPECT_EQ(Program.Board->selRow, 0);
    EXPECT_FALSE(Program.Play.cursorShown);

    Key(Qt::Key_P);
    EXPECT_FALSE(Program.Play.paused);
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_FALSE(Covered());
    EXPECT_FALSE(form->StatusPanel2->isVisible()) << "no record: the panel is empty again";
    EXPECT_EQ(form->grab().toImage(), playing) << "the board as it was";
    Ticks(3);
    EXPECT_EQ(form->StatusPanel0->text(), "耗时: 2s") << "the clock goes on from where it stood";
}

TEST_F(Pause, APressOnTheCoverGoesOnAndDoesNotReachTheBoard)
{
    // The panel's text before the pause (here a best time) comes back after it.
    ASSERT_TRUE(BestTimes().Add(7, Program.SeedOverride, QDateTime::currentDateTimeUtc()));
    form->TBStartClick();
    ASSERT_EQ(form->StatusPanel2->text(), "最佳: 7s");
    Key(Qt::Key_P);
    ASSERT_TRUE(Covered());
    QTest::mouseClick(form->cover, Qt::LeftButton, {}, QPoint(125, 125));
    EXPECT_FALSE(Program.Play.paused);
    EXPECT_FALSE(Covered());
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_TRUE(form->ground->isEnabled());
    EXPECT_EQ(Program.Board->selRow, 0) << "the press only uncovered the board";
    EXPECT_EQ(form->StatusPanel2->text(), "最佳: 7s");
    EXPECT_TRUE(form->StatusPanel2->isVisible());
}

TEST_F(Pause, PDoesNothingBeforeAGameOrAfterItsEnd)
{
    const QImage before = form->grab().toImage();
    Key(Qt::Key_P);
    EXPECT_FALSE(Program.Play.paused);
    EXPECT_EQ(form->grab().toImage(), before);

    form->TBStartClick();
    EndGame();
    const QImage ended = form->grab().toImage();
    Key(Qt::Key_P);
    EXPECT_FALSE(Program.Play.paused);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->grab().toImage(), ended);
    Key(Qt::Key_P); // a second P must not set the finished game's clock going either
    EXPECT_FALSE(form->Timer1->isActive());

    // The keys did reach the window: the next game starts, and P pauses it.
    Key(Qt::Key_F2);
    ASSERT_TRUE(form->Timer1->isActive()) << "the window never had the keys";
    Key(Qt::Key_P);
    EXPECT_TRUE(Program.Play.paused);
}

TEST_F(Pause, StartDuringAPauseStartsANewGame)
{
    form->TBStartClick();
    Ticks(12);
    Program.Progress = 40;
    Key(Qt::Key_P);
    Key(Qt::Key_F2);
    EXPECT_FALSE(Program.Play.paused);
    EXPECT_FALSE(Covered());
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_TRUE(form->ground->isEnabled());
    EXPECT_EQ(Program.Progress, 0);
    EXPECT_EQ(form->StatusPanel0->text(), "耗时: 0s");
    EXPECT_FALSE(form->StatusPanel2->isVisible());
}

TEST_F(Pause, AGamePlayedWithAPauseKeepsTheTimeOfItsSteps)
{
    form->TBStartClick();
    Ticks(6);
    Key(Qt::Key_P);
    // Time passing during the pause is not game time: no heartbeat runs, and
    // ticks that still come (three seconds of them) count for nothing.
    EXPECT_FALSE(form->Timer1->isActive());
    Ticks(30);
    Key(Qt::Key_P);
    EndGame();
    EXPECT_EQ(form->StatusPanel2->text(), "最佳: 1s");
}

TEST_F(Pause, MusicPausesAndGoesOnWhereItWas)
{
    if (!mixer::HasMidi())
        GTEST_SKIP() << "no MIDI synthesiser or SoundFont here";
    form->NSback->trigger(); // music on
    form->TBStartClick();
    ASSERT_TRUE(form->backsound->IsSounding());
    Key(Qt::Key_P);
    EXPECT_TRUE(form->backsound->IsPaused());
    Key(Qt::Key_P);
    EXPECT_TRUE(form->backsound->IsSounding());

    // Switched off during the pause, it stays off.
    Key(Qt::Key_P);
    form->NSback->trigger();
    Key(Qt::Key_P);
    EXPECT_FALSE(form->backsound->IsSounding());
}

class BestTimesTable : public testing::GameWindow {
protected:
    // Opens the table with Ctrl+H, lets `look` see it, then closes it with `closeKey`.
    void WithTable(const std::function<void(BestTimesDialog&)>& look, Qt::Key closeKey = Qt::Key_Escape)
    {
        form->activateWindow(); // a game-over box may have had the keys
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        bool shown = false, closed = false;
        QTimer::singleShot(0, [&] {
            auto* table = qobject_cast<BestTimesDialog*>(QApplication::activeModalWidget());
            shown = table != nullptr;
            if (!table)
                return;
            look(*table);
            QTest::keyClick(table, closeKey);
            closed = !table->isVisible();
            if (!closed)
                table->reject();
        });
        Key(Qt::Key_H, Qt::ControlModifier);
        UntilClosed();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(closed) << "closed by its key";
    }
    // The texts of the table's rows, one string per row of cells, headings and the empty line included.
    static QStringList Lines(BestTimesDialog& table)
    {
        QStringList lines;
        QList<QLabel*> labels = table.findChildren<QLabel*>();
        std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) {
            const QPoint pa = a->mapTo(a->window(), QPoint(0, 0)), pb = b->mapTo(b->window(), QPoint(0, 0));
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        int lastY = -100;
        for (QLabel* label : labels) {
            const int y = label->mapTo(label->window(), QPoint(0, 0)).y();
            if (std::abs(y - lastY) > 3)
                lines.append(label->text());
            else
                lines.last() += " | " + label->text();
            lastY = y;
        }
        return lines;
    }
};

TEST_F(BestTimesTable, ListsTheRecordsKeptForOrdinaryGamesAndTheSeedInPlay)
{
    const QDateTime monday(QDate(2026, 12, 14), QTime(9, 30), Qt::UTC);
    {
        BestTimes store; // the game's own file, in the test's data folder
        store.Add(52, std::nullopt, monday);
        store.Add(41, std::nullopt, monday.addDays(1));
        store.Add(17, 99u, monday.addDays(2));
        store.Add(5, 7u, monday); // another seed: not shown
    }
    const auto local = [](const QDateTime& d) { return d.toLocalTime().toString("yyyy-MM-dd HH:mm"); };
    WithTable([&](BestTimesDialog& table) {
        EXPECT_EQ(table.windowTitle(), QString::fromUtf8("最佳成绩"));
        EXPECT_EQ(Lines(table), (QStringList{
                                    QString::fromUtf8("普通游戏"),
                                    QString::fromUtf8("名次 | 用时 | 日期"),
                                    QString::fromUtf8("1 | 41秒 | ") + local(monday.addDays(1)),
                                    QString::fromUtf8("2 | 52秒 | ") + local(monday),
                                    QString::fromUtf8("种子 99"),
                                    QString::fromUtf8("名次 | 用时 | 日期"),
                                    QString::fromUtf8("1 | 17秒 | ") + local(monday.addDays(2)),
                                }))
            << Lines(table).join('\n').toStdString();
        EXPECT_EQ(table.findChild<QLabel*>("NewMark"), nullptr);
    });

    Program.SeedOverride.reset(); // a game from the clock: ordinary records only
    WithTable([&](BestTimesDialog& table) {
        EXPECT_EQ(Lines(table).filter(QString::fromUtf8("种子")), QStringList());
        EXPECT_EQ(Lines(table).size(), 4);
    }, Qt::Key_Return);
}

TEST_F(BestTimesTable, SaysSoWhenThereIsNoRecordAndClosesWithEveryKeyAndItsButton)
{
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        WithTable([&](BestTimesDialog& table) {
            const QList<QLabel*> none = table.findChildren<QLabel*>("NoRecords");
            ASSERT_EQ(none.size(), 2) << "ordinary games and the seed";
            EXPECT_EQ(none[0]->text(), QString::fromUtf8("还没有记录！"));
        }, key);
    }
    bool closed = false;
    QTimer::singleShot(0, [&] {
        if (auto* table = qobject_cast<BestTimesDialog*>(QApplication::activeModalWidget())) {
            QTest::mouseClick(table->closeButton, Qt::LeftButton);
            closed = !table->isVisible();
        }
    });
    form->ShowBestTimes();
    UntilClosed();
    EXPECT_TRUE(closed);
}

// "新纪录！" only beside a new record; a slower game is in bold where it ranks, unmarked.
TEST_F(BestTimesTable, MarksOnlyANewRecordAndOnlyUntilTheNextGame)
{
    BestTimes().Add(60, 99u, QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
    form->TBStartClick();
    Ticks(12);
    EndGame(); // 2 s: the new record
    WithTable([&](BestTimesDialog& table) {
        const QLabel* mark = table.findChild<QLabel*>("NewMark");
        ASSERT_NE(mark, nullptr);
        const QStringList lines = Lines(table);
        EXPECT_TRUE(lines.filter(QString::fromUtf8("1 | 2秒")).value(0).endsWith(mark->text())) << lines.join('\n').toStdString();
    });
    form->TBStartClick();
    Ticks(30);
    EndGame(); // slower: second place
    WithTable([&](BestTimesDialog& table) {
        EXPECT_EQ(table.findChild<QLabel*>("NewMark"), nullptr) << Lines(table).join('\n').toStdString();
        QStringList bold;
        for (const QLabel* label : table.findChildren<QLabel*>())
            if (label->font().bold() && label->objectName() != "SectionHeading")
                bold << label->text();
        EXPECT_EQ(bold.value(0), "2") << "the game just finished, where it ranks: " << bold.join(' ').toStdString();
    });
    form->TBStartClick();
    WithTable([&](BestTimesDialog& table) { EXPECT_EQ(table.findChild<QLabel*>("NewMark"), nullptr); });
}

TEST_F(BestTimesTable, ColumnsLineUpAndAnEmptyTableIsAsWideAsAFullOne)
{
    int emptyWidth = 0;
    WithTable([&](BestTimesDialog& table) {
        emptyWidth = table.width();
        // Room for the title beside a title bar's buttons, and for the line.
        EXPECT_GE(emptyWidth, table.fontMetrics().horizontalAdvance(table.windowTitle()) + 150);
        for (const QLabel* none : table.findChildren<QLabel*>("NoRecords"))
            EXPECT_GE(none->width(), none->sizeHint().width());
    });
    BestTimes store;
    store.Add(7, std::nullopt, QDateTime(QDate(2026, 12, 14), QTime(9, 30), Qt::UTC));
    store.Add(12345, 99u, QDateTime(QDate(2026, 12, 15), QTime(23, 59), Qt::UTC));
    WithTable([&](BestTimesDialog& table) {
        EXPECT_EQ(table.width(), emptyWidth);
        // The same column's labels in both sections: header, then the one record.
        const auto column = [&](const QString& text) {
            QList<QRect> places;
            for (const QLabel* label : table.findChildren<QLabel*>())
                if (label->text() == text)
                    places << QRect(label->mapTo(&table, QPoint(0, 0)), label->size());
            return places;
        };
        for (const char* heading : {"名次", "用时", "日期"}) {
            const QList<QRect> places = column(QString::fromUtf8(heading));
            ASSERT_EQ(places.size(), 2) << heading;
            EXPECT_EQ(places[0].left(), places[1].left()) << heading;
            EXPECT_EQ(places[0].width(), places[1].width()) << heading;
        }
        const QList<QRect> ranks = column("1");
        ASSERT_EQ(ranks.size(), 2);
        EXPECT_EQ(ranks[0].right(), ranks[1].right());
    });
}

}  // namespace
}  // namespace tavimo
