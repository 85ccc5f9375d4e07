// Keyboard play: the cursor, Space/Return as presses, the hint, the toolbar's shortcuts.
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolButton>

#include "board/hint.h"
#include "support/board_rows.h"
#include "ui/dialogs/UnitFormAbout.h"
#include "flow/program.h"
#include "ui/keyboard_play.h"
#include "window_fixture.h"

namespace tavimo {
namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);
const QColor kHintBlue(0, 64, 255);

class KeyboardPlaying : public testing::GameWindow {
protected:
    // What the game holds of the cursor and the hint; the pixels show them.
    const PlayState& Play() const { return Program.Play; }

    // Arrow keys until the cursor stands on (row, col).
    void CursorTo(int row, int col)
    {
        if (!Play().cursorShown)
            Key(Qt::Key_Right);
        while (Play().cursorRow != row)
            Key(Play().cursorRow < row ? Qt::Key_Down : Qt::Key_Up);
        while (Play().cursorCol != col)
            Key(Play().cursorCol < col ? Qt::Key_Right : Qt::Key_Left);
    }
    // The cursor's ring across the middle of its cell's left edge, as shown.
    void ExpectCursorShownAt(int row, int col)
    {
        const int x = (col - 1) * 50, y = (row - 1) * 50 + 25;
        const QColor tile = (row + col) % 2 ? kGreen : kYellow;
        EXPECT_EQ(ShownPixel(x, y), kBlack) << row << "," << col;
        EXPECT_EQ(ShownPixel(x + 1, y), kWhite) << row << "," << col;
        EXPECT_EQ(ShownPixel(x + 3, y), kBlack) << row << "," << col;
        EXPECT_EQ(BoardPixel(x + 1, y), tile) << "drawn over the board picture, not into it";
    }
    // The whole ring, all four edges at their middles: outer black, white, inner black. In row 1
    // its top edge keeps below the toolbar, which covers the picture's top four rows.
    void ExpectWholeCursorAt(int row, int col)
    {
        const int left = (col - 1) * 50, right = col * 50 - 1, bottom = row * 50 - 1;
        const int top = row == 1 ? 4 : (row - 1) * 50;
        const int midX = left + 25, midY = (top + bottom) / 2;
        const QImage shown = form->grab().toImage();
        const auto at = [&](int x, int y) { return shown.pixelColor(x, y + 41); };
        const std::pair<QColor, int> layers[] = {{kBlack, 0}, {kWhite, 1}, {kWhite, 2}, {kBlack, 3}};
        for (auto [colour, in] : layers) {
            EXPECT_EQ(at(left + in, midY), colour) << row << "," << col << " left " << in;
            EXPECT_EQ(at(right - in, midY), colour) << row << "," << col << " right " << in;
            EXPECT_EQ(at(midX, top + in), colour) << row << "," << col << " top " << in;
            EXPECT_EQ(at(midX, bottom - in), colour) << row << "," << col << " bottom " << in;
        }
    }
    // The hint's bracket in the cell's top left corner: blue, edged in white.
    bool HintShownAt(int row, int col) const
    {
        const int x = (col - 1) * 50, y = (row - 1) * 50;
        return ShownPixel(x + 9, y + 15) == kHintBlue && ShownPixel(x + 7, y + 15) == kWhite
               && ShownPixel(x + 11, y + 15) == kWhite && BoardPixel(x + 9, y + 15) != kHintBlue;
    }
    // The selection frame's red band along the cell's left edge, inside the cursor's ring.
    bool FrameShownAt(int row, int col) const
    {
        const int x = (col - 1) * 50 + 4, y = (row - 1) * 50 + 25;
        return ShownPixel(x, y) == kRed && ShownPixel(x + 1, y) == kRed && ShownPixel(x + 2, y) == kBlack;
    }
    void ExpectNoCursorAt(int row, int col)
    {
        const int x = (col - 1) * 50, y = (row - 1) * 50 + 25;
        EXPECT_EQ(ShownPixel(x + 1, y), BoardPixel(x + 1, y)) << row << "," << col;
    }
};

TEST_F(KeyboardPlaying, KeysDoNothingBeforeStartOrAfterTheEnd)
{
    const QImage before = form->grab().toImage();
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Space, Qt::Key_Return, Qt::Key_H})
        Key(key);
    EXPECT_FALSE(Program.Board);
    EXPECT_FALSE(Play().cursorShown);
    EXPECT_EQ(form->grab().toImage(), before);

    form->TBStartClick();
    CursorTo(2, 2);
    ExpectCursorShownAt(2, 2);
    EndGame();
    ASSERT_FALSE(form->ground->isEnabled());
    ExpectNoCursorAt(2, 2);
    const auto cells = Program.Board->cells;
    const QImage ended = form->grab().toImage();
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Space, Qt::Key_Down, Qt::Key_Return, Qt::Key_H})
        Key(key);
    EXPECT_EQ(Program.Board->cells, cells);
    EXPECT_EQ(Program.Board->selRow, 0);
    EXPECT_EQ(form->grab().toImage(), ended);

    // The keys did reach the window: the next game starts, and an arrow shows its cursor.
    Key(Qt::Key_F2);
    ASSERT_TRUE(form->ground->isEnabled()) << "the window never had the keys";
    Key(Qt::Key_Right);
    EXPECT_TRUE(Play().cursorShown);
}

TEST_F(KeyboardPlaying, ArrowsShowThenMoveTheCursorAndStopAtTheEdges)
{
    form->TBStartClick();
    struct Step { std::vector<Qt::Key> keys; int row, col; };
    const Step steps[] = {
        {{Qt::Key_Down}, 1, 1}, // the first arrow only shows the cursor
        {{Qt::Key_Up, Qt::Key_Left}, 1, 1},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, 3, 4},
        {std::vector<Qt::Key>(9, Qt::Key_Right), 3, 8},
        {std::vector<Qt::Key>(9, Qt::Key_Down), 8, 8},
    };
    for (const Step& step : steps) {
        for (Qt::Key key : step.keys)
            Key(key);
        EXPECT_TRUE(Play().cursorShown);
        EXPECT_EQ(Play().cursorRow, step.row);
        EXPECT_EQ(Play().cursorCol, step.col);
    }
    ExpectCursorShownAt(8, 8); // yellow tile
    ExpectNoCursorAt(3, 4);
    Key(Qt::Key_Up);
    ExpectCursorShownAt(7, 8); // green tile
    EXPECT_EQ(Program.Board->selRow, 0) << "moving selects nothing";
}

TEST_F(KeyboardPlaying, AMousePressOnTheBoardHidesTheCursorUntilTheNextArrow)
{
    form->TBStartClick();
    CursorTo(4, 5);
    PressBoard(75, 375);
    EXPECT_FALSE(Play().cursorShown);
    ExpectNoCursorAt(4, 5);
    EXPECT_EQ(Program.Board->selRow, 8) << "the press itself acts as always";
    Key(Qt::Key_Left);
    ExpectCursorShownAt(4, 5);
}

// Space and Return go exactly where a press goes: the same game follows.
TEST_F(KeyboardPlaying, SpaceAndReturnActAsPressesOnTheCursorsCell)
{
    form->TBStartClick();
    const std::optional<SwapHint> hint = FindHint(*Program.Board);
    ASSERT_TRUE(hint);
    // A selection, a refused swap, the selection again, the standing swap, a press while busy.
    const int refusedRow = hint->row1 == 1 ? 2 : 1;
    const std::vector<std::pair<int, int>> cells = {
        {hint->row1, hint->col1}, {refusedRow, hint->col1}, {hint->row1, hint->col1},
        {hint->row2, hint->col2}, {5, 5}};

    struct State {
        std::array<std::int32_t, 64> cells;
        int selRow, selCol, progress;
        bool ready;
        QImage picture;
        bool operator==(const State&) const = default;
    };
    const auto state = [&] {
        const data& b = *Program.Board;
        return State{b.cells, b.selRow, b.selCol, Program.Progress, b.ready, form->ground->image};
    };
    std::vector<State> byKeys, byMouse;
    Key(Qt::Key_Down); // show the cursor
    for (std::size_t i = 0; i < cells.size(); ++i) {
        CursorTo(cells[i].first, cells[i].second);
        Key(i % 2 ? Qt::Key_Return : Qt::Key_Space);
        byKeys.push_back(state());
    }
    EXPECT_FALSE(Program.Board->ready) << "the hint's swap stood";

    Open();
    form->TBStartClick();
    for (auto [row, col] : cells) {
        PressBoard(col * 50 - 20, row * 50 - 20);
        byMouse.push_back(state());
    }
    ASSERT_EQ(byKeys.size(), byMouse.size());
    for (std::size_t i = 0; i < byKeys.size(); ++i)
        EXPECT_TRUE(byKeys[i] == byMouse[i]) << "after act " << i;
}

TEST_F(KeyboardPlaying, HintMarksBothCellsOverTheBoardAndMovesTheCursor)
{
    form->TBStartClick();
    const std::optional<SwapHint> expected = FindHint(*Program.Board);
    ASSERT_TRUE(expected);
    const auto cells = Program.Board->cells;
    Key(Qt::Key_H);
    ASSERT_EQ(Play().hint, expected);
    EXPECT_EQ(Program.Board->cells, cells);
    EXPECT_EQ(Program.Board->selRow, 0) << "the hint selects nothing";
    ExpectCursorShownAt(expected->row1, expected->col1);
    for (auto [row, col] : {std::pair{expected->row1, expected->col1}, std::pair{expected->row2, expected->col2}}) {
        EXPECT_TRUE(HintShownAt(row, col)) << row << "," << col;
        EXPECT_FALSE(FrameShownAt(row, col)) << "not the selection's frame: " << row << "," << col;
    }

    // It stays while the player walks over, and goes once the swap is made.
    Key(Qt::Key_Space);
    CursorTo(expected->row2, expected->col2);
    EXPECT_TRUE(Play().hint);
    Key(Qt::Key_Space);
    EXPECT_FALSE(Program.Board->ready);
    EXPECT_FALSE(Play().hint);
    EXPECT_FALSE(HintShownAt(expected->row2, expected->col2));
    const int x = (expected->col2 - 1) * 50 + 9, y = (expected->row2 - 1) * 50 + 15;
    EXPECT_EQ(ShownPixel(x, y), BoardPixel(x, y));
}

// Selection, hint and cursor on one board: each keeps its own look, also on one cell.
TEST_F(KeyboardPlaying, SelectedCellKeepsItsFrameBesideHintAndCursor)
{
    form->TBStartClick();
    const std::optional<SwapHint> hint = FindHint(*Program.Board);
    ASSERT_TRUE(hint);
    Key(Qt::Key_H);
    Key(Qt::Key_Space); // selects the hint's first cell, under the cursor
    ASSERT_EQ(Program.Board->selRow, hint->row1);
    Ticks(3); // a game step: the board picture's own frame is painted over
    const int bandX = (hint->col1 - 1) * 50 + 4, bandY = (hint->row1 - 1) * 50 + 25;
    ASSERT_NE(BoardPixel(bandX, bandY), kRed);
    EXPECT_TRUE(FrameShownAt(hint->row1, hint->col1));
    EXPECT_TRUE(HintShownAt(hint->row1, hint->col1));
    ExpectWholeCursorAt(hint->row1, hint->col1);

    // The cursor walks on: the selected cell keeps its frame, the hint both cells.
    const int away = hint->row1 == 8 ? 7 : 8;
    CursorTo(away, hint->col1 == 1 ? 2 : 1);
    Ticks(3);
    EXPECT_TRUE(FrameShownAt(hint->row1, hint->col1));
    EXPECT_TRUE(HintShownAt(hint->row1, hint->col1));
    EXPECT_TRUE(HintShownAt(hint->row2, hint->col2));
    EXPECT_FALSE(FrameShownAt(hint->row2, hint->col2));

    // A mouse press hides the cursor, and the overlay's frame with it: the mouse player's board.
    // The next arrow brings both back, the frame on the cell the press selected.
    const int pressRow = away, pressCol = hint->col1 == 8 ? 7 : 8;
    PressBoard(pressCol * 50 - 25, pressRow * 50 - 25);
    ASSERT_EQ(Program.Board->selRow, pressRow);
    Ticks(3);
    EXPECT_FALSE(FrameShownAt(hint->row1, hint->col1));
    EXPECT_FALSE(FrameShownAt(pressRow, pressCol));
    Key(Qt::Key_Up);
    EXPECT_TRUE(FrameShownAt(pressRow, pressCol));
    EXPECT_FALSE(FrameShownAt(hint->row1, hint->col1));

    // A new game selects nothing.
    Key(Qt::Key_F2);
    Key(Qt::Key_Up);
    EXPECT_FALSE(FrameShownAt(pressRow, pressCol));
}

TEST_F(KeyboardPlaying, CursorIsWholeInEveryRowAndColumn)
{
    form->TBStartClick();
    Key(Qt::Key_Down);
    for (int row = 1; row <= 8; ++row)
        for (int col = 1; col <= 8; ++col) {
            CursorTo(row, col);
            ExpectWholeCursorAt(row, col);
        }
}

TEST_F(KeyboardPlaying, HDoesNothingWhileTheBoardRefills)
{
    form->TBStartClick();
    const std::optional<SwapHint> swap = FindHint(*Program.Board);
    ASSERT_TRUE(swap);
    PressBoard(swap->col1 * 50 - 25, swap->row1 * 50 - 25);
    PressBoard(swap->col2 * 50 - 25, swap->row2 * 50 - 25);
    ASSERT_FALSE(Program.Board->ready) << "the line cleared: its cells wait to be refilled";
    ASSERT_TRUE(form->ground->isEnabled());
    const QImage shown = form->grab().toImage();
    Key(Qt::Key_H);
    EXPECT_FALSE(Play().hint);
    EXPECT_FALSE(Play().cursorShown);
    EXPECT_FALSE(form->StatusPanel2->isVisible()) << "nor is the busy board called stuck";
    EXPECT_EQ(form->grab().toImage(), shown);

    for (int i = 0; i < 1000 && !Program.Board->ready; ++i)
        Ticks(1);
    ASSERT_TRUE(Program.Board->ready);
    Key(Qt::Key_H);
    EXPECT_TRUE(Play().hint || form->StatusPanel2->isVisible()) << "at rest, H answers again";
}

TEST_F(KeyboardPlaying, StuckBoardSaysSoInTheThirdPanelUntilStart)
{
    form->TBStartClick();
    EXPECT_FALSE(form->StatusPanel2->isVisible());
    testing::SetRows(*Program.Board, {"12312312", "45645645", "23123123", "56456456",
                                      "31231231", "64564564", "12312312", "45645645"});
    Key(Qt::Key_H);
    EXPECT_FALSE(Play().hint);
    EXPECT_TRUE(form->StatusPanel2->isVisible());
    EXPECT_EQ(form->StatusPanel2->text(), "死局！请按开始！");
    EXPECT_EQ(form->StatusPanel2->geometry(), QRect(300, 0, 101, 19));
    Key(Qt::Key_F2);
    EXPECT_FALSE(form->StatusPanel2->isVisible()) << "no record yet: the panel goes back to nothing";
}

TEST_F(KeyboardPlaying, ToolbarShortcutsStartAboutAndQuit)
{
    const std::pair<QToolButton*, const char*> tips[] = {
        {form->TBStart, "开始 (F2, Ctrl+N)"}, {form->TBAbout, "关于 (F1)"}, {form->TBQuit, "退出 (Ctrl+Q)"}};
    for (auto [button, tip] : tips)
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(tip));

    Key(Qt::Key_F2);
    ASSERT_TRUE(Program.Board);
    EXPECT_TRUE(form->Timer1->isActive());
    Ticks(7);
    Program.Progress = 50;
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Program.Progress, 0) << "a fresh game";
    EXPECT_EQ(form->StatusPanel0->text(), "耗时: 0s");

    bool aboutShown = false;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<TFormAbout*>(QApplication::activeModalWidget());
        aboutShown = about != nullptr;
        if (about)
            about->close();
    });
    Key(Qt::Key_F1);
    UntilClosed();
    EXPECT_TRUE(aboutShown);
    form->activateWindow(); // as the desktop does when the dialog goes
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    Key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace tavimo
