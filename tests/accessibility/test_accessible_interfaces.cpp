// What assistive technology is given, in detail: the board's table and cells, the window, the best-times table, the links.
#include <QAccessible>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ui/desktop_recorder.h"
#include "ui/window_fixture.h"
#include "board/board.h"
#include "board/cells.h"
#include "board/hint.h"
#include "records/best_times.h"
#include "desktop/build_settings.h"
#include "support/board_rows.h"
#include "ui/dialogs/UnitFormAbout.h"
#include "ui/dialogs/best_times_dialog.h"
#include "ui/dialogs/records_table.h"
#include "ui/accessibility/accessibility.h"
#include "ui/accessibility/board_accessible.h"
#include "ui/keyboard_play.h"
#include "ui/dialogs/url_label.h"

namespace tavimo::testing {
namespace {

TEST(CellNames, SayTheAnimalItsBadgeOrEmptyThenRowAndColumn)
{
    struct Case {
        int value, row, col;
        const char* name;
    };
    const Case cases[] = {
        {0, 1, 1, "空，第1行第1列"},         {1, 2, 3, "企鹅，第2行第3列"},  {2, 8, 8, "青蛙，第8行第8列"},
        {3, 4, 5, "狗，第4行第5列"},         {4, 5, 4, "小鸡，第5行第4列"},  {5, 6, 7, "兔子，第6行第7列"},
        {6, 7, 1, "猫，第7行第1列"},         {11, 1, 8, "企鹅，带奖章，第1行第8列"}, {16, 3, 2, "猫，带奖章，第3行第2列"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellName(c.value, c.row, c.col), QString::fromUtf8(c.name)) << c.value;
}

// A board at rest, without lines, with a badge at row 2, column 1.
const BoardRows kRows = {
    "12345612",
    "a3456123",
    "34561234",
    "45612345",
    "56123456",
    "61234561",
    "12345612",
    "23456123",
};

class AccessibleWindow : public GameWindow {
protected:
    void SetUp() override
    {
        GameWindow::SetUp();
        form->TBStartClick();
        Program.Board->cells = *ParseRows(kRows);
        Program.Board->Redraw();
        board = QAccessible::queryAccessibleInterface(form->ground);
        ASSERT_NE(board, nullptr);
    }
    QString CellText(int row, int col, QAccessible::Text t = QAccessible::Name) const
    {
        return board->tableInterface()->cellAt(row - 1, col - 1)->text(t);
    }
    QAccessible::State CellState(int row, int col) const { return board->tableInterface()->cellAt(row - 1, col - 1)->state(); }

    QAccessibleInterface* board = nullptr;
};

TEST_F(AccessibleWindow, BoardIsAPanelOf64NamedCellsThatFollowTheBoard)
{
    // A panel holding a table of cells: as a table proper, a screen reader would read a whole row
    // of eight cells at every move up or down.
    EXPECT_EQ(board->role(), QAccessible::Grouping);
    EXPECT_FALSE(board->text(QAccessible::Name).isEmpty());
    ASSERT_EQ(board->childCount(), kCellCount);
    ASSERT_NE(board->tableInterface(), nullptr);
    EXPECT_EQ(board->tableInterface()->rowCount(), 8);
    EXPECT_EQ(board->tableInterface()->columnCount(), 8);

    EXPECT_EQ(CellText(1, 1), QString::fromUtf8("企鹅，第1行第1列"));
    EXPECT_EQ(CellText(2, 1), QString::fromUtf8("企鹅，带奖章，第2行第1列"));
    QAccessibleInterface* cell = board->tableInterface()->cellAt(2, 4);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(board->indexOfChild(cell), CellIndex(3, 5));
    EXPECT_EQ(cell->parent(), board);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 2);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 4);
    // The cell under a screen point, and the point's cell square.
    const QPoint middle = cell->rect().center();
    EXPECT_EQ(board->childAt(middle.x(), middle.y()), cell);
    EXPECT_EQ(cell->rect().size(), QSize(kCellSize, kCellSize));

    // Names are read from the board as it is now.
    Program.Board->At(3, 5) = 0;
    EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf8("空，第3行第5列"));
}

TEST_F(AccessibleWindow, SelectedHintedAndCursorCellsSaySoInTheirStates)
{
    const Rect square = CellSquare(4, 2);
    PressBoard(square.left + 10, square.top + 10);
    EXPECT_TRUE(CellState(4, 2).selected);
    EXPECT_FALSE(CellState(4, 3).selected);
    EXPECT_EQ(board->tableInterface()->selectedCellCount(), 1);
    // The name says so too: a reader reads a cell's name, not its states, as the cursor reaches it.
    EXPECT_TRUE(CellText(4, 2, QAccessible::Name).endsWith(QString::fromUtf8("，已选中")));
    EXPECT_FALSE(CellText(4, 3, QAccessible::Name).contains(QString::fromUtf8("已选中")));

    // The cursor is the focus: none until an arrow shows it (where the cursor's cell holds the
    // board's focus, as on Windows, that cell already), then the cell it is on.
    EXPECT_EQ(board->focusChild(), kCursorCellHoldsTheBoardsFocus ? board->tableInterface()->cellAt(0, 0) : nullptr);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    EXPECT_TRUE(CellState(2, 2).focused);
    EXPECT_FALSE(CellState(1, 1).focused);
    EXPECT_EQ(board->focusChild(), board->tableInterface()->cellAt(1, 1));
    EXPECT_TRUE(CellState(5, 5).focusable);

    Key(Qt::Key_H);
    const std::optional<SwapHint>& hint = Program.Play.hint;
    ASSERT_TRUE(hint.has_value());
    EXPECT_TRUE(CellText(hint->row1, hint->col1, QAccessible::Name).endsWith(QString::fromUtf8("，提示")));
    EXPECT_TRUE(CellText(hint->row2, hint->col2, QAccessible::Name).endsWith(QString::fromUtf8("，提示")));
    int hinted = 0;
    for (int i = 0; i < kCellCount; ++i)
        hinted += board->child(i)->text(QAccessible::Name).contains(QString::fromUtf8("提示")) ? 1 : 0;
    EXPECT_EQ(hinted, 2);
}

TEST_F(AccessibleWindow, CellsAreDisabledWhileTheBoardTakesNoPresses)
{
    EXPECT_FALSE(CellState(1, 1).disabled);
    EndGame();
    EXPECT_TRUE(CellState(1, 1).disabled);
    // Where the cursor's cell holds the board's focus (Windows), it does so after the end too.
    EXPECT_EQ(board->focusChild(), kCursorCellHoldsTheBoardsFocus ? board->tableInterface()->cellAt(0, 0) : nullptr);
}

TEST_F(AccessibleWindow, MainWindowIsAFrameAndUpdateIsDescribed)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_GE(window->indexOfChild(board), 0);
    QAccessibleInterface* update = QAccessible::queryAccessibleInterface(form->TBUpdate);
    EXPECT_FALSE(update->text(QAccessible::Description).isEmpty());
}

class AboutLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallAccessibility(); // as the main window does
        owner.setFixedSize(401, 462);
        owner.show();
        about = std::make_unique<TFormAbout>(&owner);
        about->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(about.get()));
    }
    QWidget owner;
    std::unique_ptr<TFormAbout> about;
};

TEST_F(AboutLinks, AreLinksThatReturnSpaceOrTheirActionOpen)
{
    DesktopRecorder desktop;
    const QUrl home(QString::fromUtf8(settings::kHomePageUrl));
    const QUrl mail(QStringLiteral("mailto:") + QString::fromUtf8(settings::kMailAddress));

    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(about->RzURLLabel4);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    // Named by their captions, as the eye reads them; the address follows as the description.
    EXPECT_EQ(link->text(QAccessible::Name), QString::fromUtf8("主页"));
    EXPECT_EQ(link->text(QAccessible::Description), about->RzURLLabel4->text());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(about->RzURLLabel1)->text(QAccessible::Name), QString::fromUtf8("邮件"));
    EXPECT_TRUE(link->state().focusable);
    EXPECT_FALSE(link->state().traversed);
    ASSERT_TRUE(link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0], home);
    EXPECT_TRUE(link->state().traversed);

    // Keys, on the link that has the focus; a press of the mouse does not take it.
    about->RzURLLabel4->setFocus();
    QTest::keyClick(about->RzURLLabel4, Qt::Key_Return);
    about->RzURLLabel1->setFocus();
    QTest::keyClick(about->RzURLLabel1, Qt::Key_Space);
    QTest::keyClick(about->RzURLLabel1, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(about->RzURLLabel1, Qt::Key_A); // not a key that opens
    ASSERT_EQ(desktop.opened.size(), 4u);
    EXPECT_EQ(desktop.opened[1], home);
    EXPECT_EQ(desktop.opened[2], mail);
    EXPECT_EQ(desktop.opened[3], mail);
    about->Button1->setFocus();
    QTest::mouseClick(about->RzURLLabel1, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), about->Button1);
}

// The best times are a real table: a row per record, rank, time and date, the headings as header
// cells, the date said for the ear; Tab reaches it and the arrows walk it as the focus.
TEST(RecordsTable, IsATableOfRecordsThatTabAndTheArrowsWalk)
{
    InstallAccessibility();
    BestTimes store;
    const QDateTime evening = QDateTime(QDate(2027, 1, 1), QTime(21, 6)).toUTC();
    store.Add(41, std::nullopt, evening);
    store.Add(52, std::nullopt, evening.addDays(1));
    BestTimesDialog dialog(nullptr, store, std::nullopt, BestTimesDialog::Newest{std::nullopt, {41, evening}});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* table = dialog.findChild<RecordsTable*>();
    ASSERT_NE(table, nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(table);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->tableInterface(), nullptr);
    EXPECT_EQ(face->role(), QAccessible::Table);
    EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8("普通游戏"));
    EXPECT_EQ(face->tableInterface()->rowCount(), 2);
    EXPECT_EQ(face->tableInterface()->columnCount(), 3);
    const auto name = [&](int row, int col) { return face->tableInterface()->cellAt(row, col)->text(QAccessible::Name); };
    EXPECT_EQ(name(0, 0), "1");
    EXPECT_EQ(name(0, 1), QString::fromUtf8("41 秒"));
    EXPECT_EQ(name(0, 2), QString::fromUtf8("1月1日 21点06分，新纪录！"));
    EXPECT_EQ(name(1, 2), QString::fromUtf8("1月2日 21点06分"));
    QAccessibleInterface* time = face->tableInterface()->cellAt(1, 1);
    ASSERT_EQ(time->tableCellInterface()->columnHeaderCells().size(), 1);
    EXPECT_EQ(time->tableCellInterface()->columnHeaderCells()[0]->text(QAccessible::Name), QString::fromUtf8("用时"));
    EXPECT_EQ(time->tableCellInterface()->rowIndex(), 1);

    // From the close button, Tab reaches the table; the arrows move its current cell.
    ASSERT_EQ(QApplication::focusWidget(), dialog.closeButton);
    QTest::keyClick(&dialog, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), table);
    EXPECT_EQ(face->focusChild(), face->tableInterface()->cellAt(0, 0));
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Right);
    QTest::keyClick(table, Qt::Key_Down); // stays on the last row
    EXPECT_EQ(face->focusChild(), time);
    EXPECT_TRUE(time->state().focused);
    QTest::keyClick(table, Qt::Key_End);
    EXPECT_EQ(face->focusChild()->text(QAccessible::Name), QString::fromUtf8("1月2日 21点06分"));
    QTest::keyClick(table, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible()) << "Escape still closes the table";
}

}  // namespace
}  // namespace tavimo::testing
