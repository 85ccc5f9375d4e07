// What a player expects of a desktop game: drag to swap, the keys in the board's tooltip, the sound switches kept.
#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>

#include "desktop/sound_settings.h"
#include "support/board_rows.h"
#include "ui/board_view/pause_cover.h"
#include "window_fixture.h"

namespace tavimo {
namespace {

// Three 1s after the swap of (1,3) with (1,4); nothing lines up as it stands.
constexpr BoardRows kOneSwapInRowOne = testing::NoLinesWith({{1, "11213456"}});

QPoint Middle(int row, int col) { return {(col - 1) * 50 + 25, (row - 1) * 50 + 25}; }

class DragToSwap : public testing::GameWindow {
protected:
    // A board at rest with `rows`, nothing selected.
    void Rest(const BoardRows& rows)
    {
        testing::SetRows(*Program.Board, rows);
        Program.Board->selRow = 0;
        Program.Board->ready = true;
    }
    void Drag(QPoint from, QPoint to)
    {
        QTest::mousePress(form->ground, Qt::LeftButton, {}, from);
        QTest::mouseRelease(form->ground, Qt::LeftButton, {}, to);
    }
    struct Outcome {
        CellValues cells;
        int selRow, selCol;
        bool ready;
        friend bool operator==(const Outcome&, const Outcome&) = default;
    };
    Outcome Now() const { return {Program.Board->cells, Program.Board->selRow, Program.Board->selCol, Program.Board->ready}; }
};

TEST_F(DragToSwap, ADragInARowOrColumnDoesWhatClickingBothPiecesDoes)
{
    form->TBStartClick();
    Ticks(3);
    struct Case { const char* what; QPoint from, to; };
    const Case cases[] = {
        {"a swap that lines up three", Middle(1, 4), Middle(1, 3)},
        {"the same, dragged the other way", Middle(1, 3), Middle(1, 4)},
        {"a swap refused, down a column at a distance", Middle(2, 1), Middle(7, 1)},
        {"press and release on one piece: a click", Middle(5, 5), Middle(5, 5) + QPoint(20, -20)},
    };
    for (const Case& c : cases) {
        Rest(kOneSwapInRowOne);
        Drag(c.from, c.to);
        const Outcome dragged = Now();
        Rest(kOneSwapInRowOne);
        PressBoard(c.from.x(), c.from.y());
        if (CellAtPixel(c.to.x(), c.to.y()) != CellAtPixel(c.from.x(), c.from.y()))
            PressBoard(c.to.x(), c.to.y());
        EXPECT_EQ(dragged, Now()) << c.what;
    }
    Rest(kOneSwapInRowOne);
    Drag(Middle(1, 4), Middle(1, 3));
    EXPECT_FALSE(Program.Board->ready) << "the swap stood and the line clears";
}

// A drag that leaves the row and column, or the board, is no move: the pressed piece stays selected.
TEST_F(DragToSwap, ADragOutsideTheRowAndColumnOrTheBoardOnlySelectsThePressedPiece)
{
    form->TBStartClick();
    Ticks(3);
    for (QPoint to : {Middle(1, 3) + QPoint(0, 50), QPoint(450, 75), QPoint(175, -30)}) {
        Rest(kOneSwapInRowOne);
        const CellValues before = Program.Board->cells;
        Drag(Middle(1, 4), to);
        EXPECT_EQ(Program.Board->cells, before);
        EXPECT_TRUE(Program.Board->ready);
        EXPECT_EQ(std::pair(Program.Board->selRow, Program.Board->selCol), std::pair(1, 4)) << to.x() << "," << to.y();
    }
}

TEST_F(DragToSwap, NothingChangesWhileTheBoardIsBusyAndAPressThatSwappedStartsNoDrag)
{
    form->TBStartClick();
    Ticks(3);
    // Pressed while busy, released once at rest.
    Rest(kOneSwapInRowOne);
    const CellValues atRest = Program.Board->cells;
    Program.Board->ready = false;
    QTest::mousePress(form->ground, Qt::LeftButton, {}, Middle(1, 4));
    Program.Board->ready = true;
    QTest::mouseRelease(form->ground, Qt::LeftButton, {}, Middle(1, 3));
    EXPECT_EQ(Program.Board->selRow, 0) << "neither piece selected";
    EXPECT_EQ(Program.Board->cells, atRest);

    // Clicked (1,3), then a drag whose press swaps (1,3) and (1,4): the release adds nothing.
    Rest(kOneSwapInRowOne);
    PressBoard(Middle(1, 3).x(), Middle(1, 3).y());
    Drag(Middle(1, 4), Middle(1, 8));
    EXPECT_FALSE(Program.Board->ready);
    EXPECT_EQ(Program.Board->cells[CellIndex(1, 8)], 6) << "(1,8) untouched";

    // Before a game the board takes no presses, and no drag either.
    Open();
    Drag(Middle(1, 4), Middle(1, 3));
    EXPECT_EQ(Program.Board, nullptr);
}

// The keys, from their one table, in every text that names them.
class KeysTable : public testing::GameWindow {};

// The keys are where a player looks: on the board, while no game takes its presses.
TEST_F(KeysTable, TheBoardsTooltipNamesEveryKeyWhileTheBoardIsIdle)
{
    const QString tip = form->ground->toolTip();
    for (const char* key : {"方向键", "Space", "Return", "H ", "P ", "F2", "Ctrl+N", "S ", "Ctrl+H", "F1", "Ctrl+Q"})
        EXPECT_TRUE(tip.contains(QString::fromUtf8(key))) << key << " in\n" << tip.toStdString();
    const auto shownAt = [&](QPoint at) {
        QToolTip::hideText(); // it fades: wait until it has gone
        for (int i = 0; i < 300 && QToolTip::isVisible(); ++i)
            QTest::qWait(10);
        QHelpEvent help(QEvent::ToolTip, at, form->ground->mapToGlobal(at));
        QApplication::sendEvent(form->ground, &help);
        return QToolTip::isVisible() && QToolTip::text() == tip;
    };
    EXPECT_TRUE(shownAt(Middle(4, 4))) << "before the first game";
    form->TBStartClick();
    EXPECT_FALSE(shownAt(Middle(4, 4))) << "not over the pieces during play";
    EndGame();
    EXPECT_TRUE(shownAt(Middle(4, 4))) << "after the end";
    QToolTip::hideText();
}

// What a screen reader reads of the board in play, the toolbar's tooltips and the pause cover's
// line name the same keys as the table, P and Ctrl+H among them; the board's for the ear, without
// the "+" and "/" speech would read out.
TEST_F(KeysTable, TheBoardsDescriptionTheToolbarAndThePauseCoverNameTheirKeys)
{
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(form->ground);
    ASSERT_NE(board, nullptr);
    form->TBStartClick();
    const QString description = board->text(QAccessible::Description);
    for (const char* key : {"方向键", "空格", "回车", "H ", "P ", "F2", "Ctrl 加 N", "S ", "Ctrl 加 H", "F1", "Ctrl 加 Q"})
        EXPECT_TRUE(description.contains(QString::fromUtf8(key))) << key << " in " << description.toStdString();
    EXPECT_FALSE(description.contains('+') || description.contains('/')) << description.toStdString();
    EXPECT_EQ(form->TBStart->toolTip(), QString::fromUtf8("开始 (F2, Ctrl+N)"));
    EXPECT_EQ(form->TBAbout->toolTip(), QString::fromUtf8("关于 (F1)"));
    EXPECT_EQ(form->TBQuit->toolTip(), QString::fromUtf8("退出 (Ctrl+Q)"));
    EXPECT_EQ(PauseCover::Text(), QString::fromUtf8("暂停！请按 P 继续！"));
}

// The keypad is a screen reader's (its review keys, and Insert with Keypad Enter reads the status
// bar): its Enter and its arrows do nothing on the board, where Return and the arrows act.
TEST_F(KeysTable, KeypadKeysAreLeftToAScreenReader)
{
    form->TBStartClick();
    Key(Qt::Key_Right);
    ASSERT_TRUE(Program.Play.cursorShown) << "the keys arrive";
    Key(Qt::Key_Up, Qt::KeypadModifier);
    Key(Qt::Key_Right, Qt::KeypadModifier);
    EXPECT_EQ(std::pair(Program.Play.cursorRow, Program.Play.cursorCol), std::pair(1, 1));
    Key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Program.Board->selRow, 0);
    Key(Qt::Key_Return);
    EXPECT_EQ(std::pair(Program.Board->selRow, Program.Board->selCol), std::pair(1, 1));
}

class RememberedSwitches : public testing::GameWindow {
protected:
    struct Shown { bool start, music, clear; friend bool operator==(const Shown&, const Shown&) = default; };
    Shown Items() const { return {form->NSStart->isChecked(), form->NSback->isChecked(), form->NSWin->isChecked()}; }
    Shown Switches() const { return {Program.StartSoundOn, Program.MusicOn, Program.ClearSoundOn}; }
};

TEST_F(RememberedSwitches, TheSwitchesComeBackAtTheNextLaunchAndAnUnusableFileGivesTheStartValues)
{
    const Shown start{true, false, true};
    EXPECT_EQ(Items(), start) << "a first launch";
    form->NSStart->trigger();
    form->NSWin->trigger();
    Open();
    EXPECT_EQ(Items(), (Shown{false, false, false}));
    EXPECT_EQ(Switches(), (Shown{false, false, false}));
    EXPECT_FALSE(form->backsound->IsSounding()) << "music switched off stays off";

    // A damaged file: the start values, and it is replaced at the next change.
    {
        QFile file(SoundSettings::DefaultFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[sound]\nstart=off\n\xff\xfe");
    }
    Open();
    EXPECT_EQ(Items(), start);
    EXPECT_EQ(Switches(), start);
    form->NSWin->trigger();
    Open();
    EXPECT_EQ(Items(), (Shown{true, false, false}));
}

TEST_F(RememberedSwitches, AnUnwritableSettingsFileCostsOneWarningAndTheSwitchesStillWork)
{
    // A folder where the file should be: it can be neither read nor written.
    ASSERT_TRUE(QDir().mkpath(SoundSettings::DefaultFile()));
    Open();
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg && text.contains("settings"))
            warnings << text;
    });
    form->NSStart->trigger();
    form->NSStart->trigger();
    form->NSWin->trigger();
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_EQ(Switches(), (Shown{true, false, false}));
    EXPECT_TRUE(QFileInfo(SoundSettings::DefaultFile()).isDir()) << "left as it was";
    QDir(SoundSettings::DefaultFile()).removeRecursively();
}

}  // namespace
}  // namespace tavimo
