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

// While a drag is under way, and only then, the held piece is veiled and the cell a release would
// swap it with wears a ring, both drawn over the board picture.
TEST_F(DragToSwap, ADragUnderWayMarksTheHeldPieceAndTheCellAReleaseWouldSwap)
{
    form->TBStartClick();
    Ticks(3);
    Rest(kOneSwapInRowOne);
    Program.Board->Redraw();
    const QColor purple(128, 0, 160);
    // The ring's top and bottom, at the cell's middle column; the veil at the cell's middle.
    const auto ringAt = [&](int row, int col) {
        const int x = (col - 1) * 50 + 24, top = (row - 1) * 50 + 5, bottom = row * 50 - 6;
        return ShownPixel(x, top) == purple && ShownPixel(x, bottom) == purple && BoardPixel(x, top) != purple;
    };
    const auto veiledAt = [&](int row, int col) {
        const QPoint m = Middle(row, col);
        const QColor board = BoardPixel(m.x(), m.y()), shown = ShownPixel(m.x(), m.y());
        const auto lifted = [](int channel) { return channel + (255 - channel) * 120 / 255; };
        return std::abs(shown.red() - lifted(board.red())) <= 1 && std::abs(shown.green() - lifted(board.green())) <= 1
               && std::abs(shown.blue() - lifted(board.blue())) <= 1 && shown != board;
    };
    const auto boardShown = [&] { return form->grab(form->ground->geometry()).toImage(); };
    const QImage still = boardShown();
    const auto unmarked = [&] { return boardShown() == still; };

    QTest::mousePress(form->ground, Qt::LeftButton, {}, Middle(2, 4));
    QTest::mouseMove(form->ground, Middle(2, 4) + QPoint(3, 2));
    Ticks(3);
    EXPECT_FALSE(veiledAt(2, 4)) << "a click's wobble is no drag";
    QTest::mouseMove(form->ground, Middle(2, 8));
    EXPECT_TRUE(veiledAt(2, 4));
    EXPECT_TRUE(ringAt(2, 8)) << "along the row";
    QTest::mouseMove(form->ground, Middle(7, 4));
    EXPECT_TRUE(ringAt(7, 4)) << "down the column";
    EXPECT_FALSE(ringAt(2, 8)) << "only under the pointer";
    QTest::mouseMove(form->ground, Middle(3, 3));
    EXPECT_TRUE(veiledAt(2, 4));
    EXPECT_FALSE(ringAt(3, 3)) << "off the lines: a release there swaps nothing";
    QTest::mouseMove(form->ground, QPoint(175, 420));
    EXPECT_TRUE(veiledAt(2, 4)) << "off the board the piece is still held";
    QTest::mouseMove(form->ground, Middle(2, 4));
    EXPECT_TRUE(veiledAt(2, 4)) << "back on its own cell";
    EXPECT_FALSE(ringAt(2, 4));
    QTest::mouseRelease(form->ground, Qt::LeftButton, {}, Middle(2, 4));
    Program.Board->Redraw(); // the selection frame the press drew goes at the next step
    EXPECT_EQ(std::pair(Program.Board->selRow, Program.Board->selCol), std::pair(2, 4));
    EXPECT_TRUE(unmarked()) << "released: nothing over the board";

    // Released over a cell that swaps: the marks go with the swap.
    Rest(kOneSwapInRowOne);
    Program.Board->Redraw();
    QTest::mousePress(form->ground, Qt::LeftButton, {}, Middle(1, 4));
    QTest::mouseMove(form->ground, Middle(1, 3));
    EXPECT_TRUE(veiledAt(1, 4));
    EXPECT_TRUE(ringAt(1, 3));
    QTest::mouseRelease(form->ground, Qt::LeftButton, {}, Middle(1, 3));
    EXPECT_FALSE(Program.Board->ready);
    EXPECT_FALSE(veiledAt(1, 4));
    EXPECT_FALSE(ringAt(1, 3));

    // A press the busy board ignores drags nothing, nor does one that a pause cuts short.
    QTest::mousePress(form->ground, Qt::LeftButton, {}, Middle(4, 4));
    QTest::mouseMove(form->ground, Middle(4, 6));
    EXPECT_FALSE(veiledAt(4, 4));
    EXPECT_FALSE(ringAt(4, 6));
    QTest::mouseRelease(form->ground, Qt::LeftButton, {}, Middle(4, 6));
    Rest(kOneSwapInRowOne);
    Program.Board->Redraw();
    QTest::mousePress(form->ground, Qt::LeftButton, {}, Middle(1, 4));
    QTest::mouseMove(form->ground, Middle(1, 3));
    ASSERT_TRUE(ringAt(1, 3));
    Key(Qt::Key_P);
    Key(Qt::Key_P);
    EXPECT_FALSE(Program.Play.drag);
    EXPECT_FALSE(veiledAt(1, 4));
    EXPECT_FALSE(ringAt(1, 3));
    QTest::mouseRelease(form->ground, Qt::LeftButton, {}, Middle(1, 3));
    EXPECT_TRUE(Program.Board->ready) << "the release after the pause swaps nothing";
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

// The keys' tooltip comes up over the pause cover as over the idle board, and goes when play
// begins from the keyboard: Qt takes a tooltip down at a click, not at a key.
TEST_F(KeysTable, TheKeysTooltipShowsDuringAPauseAndGoesWhenPlayBegins)
{
    const QString tip = form->ground->toolTip();
    const QPoint at = form->ground->geometry().topLeft() + Middle(4, 4); // in the window
    // The pointer resting there: the tooltip event goes to the widget on top.
    const auto restAt = [&] {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000))
            return false;
        QWidget* under = form->childAt(at);
        QHelpEvent help(QEvent::ToolTip, under->mapFrom(form.get(), at), form->mapToGlobal(at));
        QApplication::sendEvent(under, &help);
        return QToolTip::isVisible() && QToolTip::text() == tip;
    };
    const auto goes = [] { return QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000); };

    ASSERT_TRUE(restAt()) << "before the first game";
    Key(Qt::Key_F2);
    ASSERT_TRUE(Program.Play.running) << "the key arrived";
    EXPECT_TRUE(goes()) << "a game started from the keyboard";

    Key(Qt::Key_P);
    ASSERT_TRUE(Program.Play.paused);
    EXPECT_EQ(form->childAt(at), form->cover);
    EXPECT_TRUE(restAt()) << "during a pause";
    Key(Qt::Key_P);
    ASSERT_FALSE(Program.Play.paused);
    EXPECT_TRUE(goes()) << "the game goes on";

    Key(Qt::Key_P);
    ASSERT_TRUE(restAt());
    Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_FALSE(Program.Play.paused);
    EXPECT_TRUE(goes()) << "a new game from the pause";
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
