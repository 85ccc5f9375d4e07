// The main window: geometry, captions, the board before and after Start, mouse presses, status texts, the end.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMessageBox>
#include <QProperty>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "flow/game_flow.h"
#include "flow/program.h"
#include "ui/dialogs/UnitFormAbout.h"
#include "ui/UnitFormMain.h"
#include "ui/drawing/artwork.h"
#include "desktop/build_settings.h"
#include "desktop/open_address.h"
#include "ui/board_view/ground_widget.h"
#include "ui/keys.h"

#include "support/button_icon_style.h"
#include "desktop_recorder.h"
#include "ui/status_notice.h"
#include "window_fixture.h"

namespace tavimo {
namespace {

const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

// The shared window fixture, with presses of any button and on whatever widget is on top.
class MainWindow : public testing::GameWindow {
protected:
    // A real press on the board picture at pixel (x, y) of the board image.
    void PressBoard(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(form->ground, button, {}, QPoint(x, y));
    }
    // A real press on whatever widget is on top at window point p.
    void PressWindowAt(QPoint p)
    {
        QWidget* target = form->childAt(p);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(form.get(), p));
    }
};

TEST_F(MainWindow, ComponentsSitWhereTheyBelong)
{
    EXPECT_EQ(form->windowTitle(), "Tavimo");
    EXPECT_EQ(form->size(), QSize(401, 462));
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "fixed size";
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form->font().family(), "Arial");
    EXPECT_EQ(form->font().pixelSize(), 11);

    EXPECT_EQ(form->ToolBar1->geometry(), QRect(0, 0, 401, 45));
    EXPECT_EQ(form->ground->geometry(), QRect(0, 41, 400, 400));
    EXPECT_EQ(form->StatusBar1->geometry(), QRect(0, 443, 401, 19));
    EXPECT_EQ(form->StatusPanel0->geometry(), QRect(0, 0, 100, 19));
    EXPECT_EQ(form->StatusPanel1->geometry(), QRect(100, 0, 200, 19));
    EXPECT_TRUE(form->StatusPanel0->text().isEmpty());
    EXPECT_TRUE(form->StatusPanel1->text().isEmpty());
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 100);
    EXPECT_FALSE(form->ground->isEnabled());

    struct Button { QToolButton* button; const char* caption; int left, width; };
    for (const Button& b : {Button{form->TBStart, "开始", 0, 35}, Button{form->TBSound, "声音", 43, 48},
                            Button{form->TBUpdate, "更新", 99, 31}, Button{form->TBAbout, "关于", 130, 35},
                            Button{form->TBQuit, "退出", 173, 35}}) {
        EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(b.button->geometry().left() - 3, b.left) << b.caption;
        EXPECT_EQ(b.button->width(), b.width) << b.caption;
        EXPECT_EQ(b.button->height(), 37) << b.caption;
        EXPECT_EQ(b.button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_EQ(b.button->font(), form->font()) << b.caption << ": captions in the window's font";
    }
    EXPECT_EQ(form->TBSound->menu(), form->PopupMenu1);

    const QList<QAction*> items = form->PopupMenu1->actions();
    ASSERT_EQ(items.size(), 3);
    struct Item { QAction* action; const char* caption; bool checked; };
    int i = 0;
    for (const Item& it : {Item{form->NSStart, "开始", true}, Item{form->NSback, "背景", false}, Item{form->NSWin, "消除", true}}) {
        EXPECT_EQ(items[i++], it.action);
        EXPECT_EQ(it.action->text(), QString::fromUtf8(it.caption));
        EXPECT_TRUE(it.action->isCheckable());
        EXPECT_EQ(it.action->isChecked(), it.checked) << it.caption;
    }
    EXPECT_EQ(Program.UpdatePageUrl, settings::kUpdatePageUrl);
}

TEST_F(MainWindow, ToolbarHasLightTopAndLeftEdgesAndDarkBottomAndRightOnTheButtonFace)
{
    const QImage bar = form->ToolBar1->grab().toImage();
    const QPalette& palette = form->ToolBar1->palette();
    const QRgb light = palette.light().color().rgb(), mid = palette.mid().color().rgb();
    ASSERT_EQ(bar.size(), QSize(401, 45));
    for (int x : {0, 1, 200, 400})
        EXPECT_EQ(bar.pixel(x, 0), light) << "top, x " << x;
    for (int y : {1, 22, 44})
        EXPECT_EQ(bar.pixel(0, y), light) << "left, y " << y;
    for (int x : {1, 200, 400})
        EXPECT_EQ(bar.pixel(x, 44), mid) << "bottom, x " << x;
    for (int y : {1, 22, 43})
        EXPECT_EQ(bar.pixel(400, y), mid) << "right, y " << y;
    for (QPoint inside : {QPoint(1, 1), QPoint(300, 20), QPoint(399, 43)})
        EXPECT_EQ(bar.pixel(inside), palette.button().color().rgb()) << inside.x() << "," << inside.y();
}

TEST_F(MainWindow, BeforeStartTheStoredPictureShowsAndTakesNoClicks)
{
    const QImage stored = StoredPicture("ground").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(form->ground->image, stored);
    EXPECT_EQ(ShownPixel(10, 10), kGreen);
    EXPECT_EQ(ShownPixel(60, 10), kYellow);
    PressBoard(75, 75);
    EXPECT_FALSE(Program.Board);
    EXPECT_EQ(form->ground->image, stored);
}

// Nothing else on the first window says how to begin: the third panel does, until the first game
// starts, naming a key the keys table gives Start and the button's caption, and whole in its panel.
TEST_F(MainWindow, TheFirstWindowSaysHowToStartUntilTheFirstGame)
{
    QLabel& panel = *form->StatusPanel2;
    const QString prompt = panel.text();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(prompt, QString::fromUtf8("按 F2 或点“开始”"));
    EXPECT_TRUE(prompt.contains(form->TBStart->text()));
    const QKeySequence named(prompt.section(' ', 1, 1), QKeySequence::NativeText);
    ASSERT_EQ(named.count(), 1) << prompt.toStdString();
    const QKeyEvent press(QEvent::KeyPress, named[0].key(), named[0].keyboardModifiers());
    const std::optional<KeyMatch> action = ActionOf(press);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->action, KeyAction::Start);
    EXPECT_LE(panel.fontMetrics().horizontalAdvance(prompt), panel.contentsRect().width()) << "not cut";

    QTest::keyClick(form.get(), named[0].key(), named[0].keyboardModifiers());
    ASSERT_TRUE(Program.Board) << "the key it names starts a game";
    EXPECT_FALSE(panel.isVisible()) << "no record yet: nothing to say";
    EndGame();
    EXPECT_NE(panel.text(), prompt) << "a game was played: the best time";
    EXPECT_TRUE(panel.isVisible());
    Open();
    EXPECT_EQ(form->StatusPanel2->text(), prompt) << "the next launch";
}

TEST_F(MainWindow, StartDrawsTheBoardAndPressesSelectAndSwap)
{
    QTest::mouseClick(form->TBStart, Qt::LeftButton);
    ASSERT_TRUE(Program.Board);
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_TRUE(form->ground->isEnabled());
    EXPECT_EQ(form->StatusPanel0->text(), "耗时: 0s");
    EXPECT_TRUE(form->StatusPanel1->text().isEmpty());
    // Tiles without lines, yellow top-left, both in the image and on screen.
    EXPECT_EQ(BoardPixel(1, 1), kYellow);
    EXPECT_EQ(BoardPixel(51, 1), kGreen);
    EXPECT_EQ(BoardPixel(50, 10), kGreen);
    EXPECT_EQ(ShownPixel(1, 10), kYellow);

    // Select (3,2) with a right-button press: every button counts.
    PressBoard(60, 110, Qt::RightButton);
    EXPECT_EQ(Program.Board->selRow, 3);
    EXPECT_EQ(Program.Board->selCol, 2);
    EXPECT_EQ(BoardPixel(50 + 3, 100 + 3), kRed) << "frame drawn";
    EXPECT_EQ(ShownPixel(50 + 3, 100 + 3), kRed) << "and on screen without a call";

    // A swap with a cell in the same column: either it stands or it is refused.
    const auto before = Program.Board->cells;
    PressBoard(60, 360);
    const data& board = *Program.Board;
    if (board.ready) {
        EXPECT_EQ(board.cells, before) << "a refused swap restores the pieces";
        EXPECT_EQ(board.selRow, 8);
    } else {
        EXPECT_EQ(board.selRow, 0);
        EXPECT_GT(Program.Progress, 0);
    }
}

TEST_F(MainWindow, DoubleClickIsTwoPressesNotThree)
{
    form->TBStartClick();
    // Second press on the selected cell swaps it with itself and redraws over
    // its frame; a third press would frame it again.
    // The desktop delivers press, release, press, double-click, release.
    const QPoint at(160, 260);
    int presses = 0;
    QObject::connect(form->ground, &GroundWidget::pressed, form.get(), [&] { ++presses; });
    QTest::mousePress(form->ground, Qt::LeftButton, {}, at);
    QTest::mouseRelease(form->ground, Qt::LeftButton, {}, at);
    QTest::mousePress(form->ground, Qt::LeftButton, {}, at);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, form->ground->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->ground, &dbl);
    QTest::mouseRelease(form->ground, Qt::LeftButton, {}, at);
    EXPECT_EQ(presses, 2) << "a third press on the selected cell would look like the second";
    EXPECT_EQ(Program.Board->selRow, 6);
    EXPECT_EQ(Program.Board->selCol, 4);
    EXPECT_NE(BoardPixel(150 + 3, 250 + 3), kRed) << "the frame is painted over";
}

TEST_F(MainWindow, PressOnTheStripUnderTheToolbarDoesNotReachTheBoard)
{
    form->TBStartClick();
    for (int x : {5, 125, 390})
        PressWindowAt(QPoint(x, layout::kGroundTop + 1)); // board pixel row 1, under the toolbar
    EXPECT_EQ(Program.Board->selRow, 0);
    PressWindowAt(QPoint(125, layout::kGroundTop + 4)); // first row below the toolbar
    EXPECT_EQ(Program.Board->selRow, 1);
    EXPECT_EQ(Program.Board->selCol, 3);
}

TEST_F(MainWindow, StatusTextsFollowTheTicks)
{
    form->TBStartClick();
    Ticks(3);
    EXPECT_EQ(form->StatusPanel0->text(), "耗时: 0s");
    EXPECT_EQ(form->StatusPanel1->text(), "您的进度是: 0%");
    Ticks(3);
    EXPECT_EQ(form->StatusPanel0->text(), "耗时: 1s");
}

TEST_F(MainWindow, GameEndsWithTheMessageBoxAndTheBoardOff)
{
    form->TBStartClick();
    Ticks(6);
    Program.Progress = 101;
    QString title, text;
    bool hadIcon = true, okHadIcon = true;
    tavimo::testing::StyleWithButtonIcons style; // as some desktops have it
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        hadIcon = box->icon() != QMessageBox::NoIcon;
        okHadIcon = !box->button(QMessageBox::Ok)->icon().isNull();
        EXPECT_FALSE(form->Timer1->isActive());
        EXPECT_FALSE(form->ground->isEnabled());
        QTest::keyClick(box, Qt::Key_Escape);
    });
    Ticks(3);
    UntilClosed();
    EXPECT_EQ(text, "游戏结束！您共用时：1秒！");
    EXPECT_EQ(title, "ui_tests") << "the name of the program file";
    EXPECT_FALSE(hadIcon);
    EXPECT_FALSE(okHadIcon) << "a plain OK button";
    EXPECT_EQ(form->StatusPanel0->text(), "耗时: 1s");
    EXPECT_EQ(form->StatusPanel1->text(), "您的进度是: 0%") << "the progress panel keeps its last value";
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(form->ground->isEnabled());
    // Start plays again.
    form->TBStartClick();
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_TRUE(form->ground->isEnabled());
}

TEST_F(MainWindow, StartDuringAGameBeginsAfresh)
{
    form->TBStartClick();
    Ticks(7);
    Program.Progress = 50;
    form->TBStartClick();
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(Program.Progress, 0);
    EXPECT_EQ(form->StatusPanel0->text(), "耗时: 0s");
    Ticks(3);
    EXPECT_EQ(form->StatusPanel1->text(), "您的进度是: 0%");
}

// The running heartbeat is neither stopped nor started again by a new game,
// so its ticks keep their 100 ms rhythm across the Start.
TEST_F(MainWindow, StartDuringAGameKeepsTheHeartbeat)
{
    form->TBStartClick();
    Ticks(4);
    int switches = 0;
    const QPropertyNotifier watch = form->Timer1->bindableActive().addNotifier([&] { ++switches; });
    form->TBStartClick();
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(switches, 0);
    EXPECT_EQ(form->StatusPanel0->text(), "耗时: 0s") << "a new game all the same";
}

TEST_F(MainWindow, UpdateOpensThePageAndAboutRunsOverTheHeartbeat)
{
    testing::DesktopRecorder desktop(/*accepts=*/true);
    form->TBStartClick();
    QTest::mouseClick(form->TBUpdate, Qt::LeftButton);
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0], QUrl(settings::kUpdatePageUrl));
    EXPECT_TRUE(form->Timer1->isActive()) << "the update button does not pause the game";
    EXPECT_FALSE(form->statusNotice->isVisible()) << "opened: nothing to tell";

    bool aboutShown = false, heartbeatBehind = false;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<TFormAbout*>(QApplication::activeModalWidget());
        aboutShown = about != nullptr;
        heartbeatBehind = form->Timer1->isActive();
        if (about)
            about->close();
    });
    QTest::mouseClick(form->TBAbout, Qt::LeftButton);
    UntilClosed();
    EXPECT_TRUE(aboutShown);
    EXPECT_TRUE(heartbeatBehind);
}

TEST_F(MainWindow, QuitClosesTheWindow)
{
    QTest::mouseClick(form->TBQuit, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
}

TEST(ApplicationTitle, ProgramFileNameCutAtTheFirstDotRestLowerCase)
{
    const std::pair<const char*, const char*> table[] = {
        {"/usr/games/tavimo", "tavimo"},
        {"/opt/TAVIMO.EXE", "Tavimo"},
        {"/opt/Tavimo.Game.exe", "Tavimo"},
        {"/x/ui_tests", "ui_tests"},
        {"/x/UI_Tests", "Ui_tests"},
    };
    for (auto [file, title] : table)
        EXPECT_EQ(ApplicationTitle(file), title) << file;
}

// Where no browser can open the page: one line over the status bar, which goes again by itself
// or at a click, and leaves the panels and the game as they were.
TEST_F(MainWindow, UpdateWithNoBrowserSaysSoInTheStatusBar)
{
    testing::DesktopRecorder desktop(/*accepts=*/false);
    desktop.deferred = true; // as xdg-open answers: after the click has returned
    form->TBStartClick();
    const QString time = form->StatusPanel0->text();
    QTest::mouseClick(form->TBUpdate, Qt::LeftButton);
    EXPECT_FALSE(form->statusNotice->isVisible()) << "nothing before the desktop answers";
    ASSERT_EQ(desktop.pending.size(), 1u);
    desktop.pending[0](false);
    ASSERT_TRUE(form->statusNotice->isVisible());
    const QString text = form->statusNotice->text();
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("没有浏览器能打开更新页面："))) << text.toStdString();
    EXPECT_TRUE(text.contains(settings::kUpdatePageUrl)) << text.toStdString();
    EXPECT_EQ(form->statusNotice->geometry(), form->StatusBar1->rect()) << "the whole bar, one line";
    EXPECT_EQ(form->StatusPanel0->text(), time) << "the panels stay beneath it";
    EXPECT_TRUE(form->Timer1->isActive());
    // Drawn over the panels: the grab shows the notice's text, not the time panel's frame alone.
    const QImage bar = form->StatusBar1->grab().toImage();
    EXPECT_EQ(bar, form->statusNotice->grab().toImage().convertToFormat(bar.format()));

    EXPECT_TRUE(form->statusNotice->hideTimer.isActive());
    EXPECT_EQ(form->statusNotice->hideTimer.interval(), StatusNotice::kShownMs);
    form->statusNotice->Expire();
    EXPECT_FALSE(form->statusNotice->isVisible()) << "gone after a while";

    desktop.pending.clear();
    QTest::mouseClick(form->TBUpdate, Qt::LeftButton);
    ASSERT_EQ(desktop.pending.size(), 1u);
    desktop.pending[0](false);
    ASSERT_TRUE(form->statusNotice->isVisible());
    QTest::mouseClick(form->statusNotice, Qt::LeftButton);
    EXPECT_FALSE(form->statusNotice->isVisible()) << "a click puts it away";
}

}  // namespace
}  // namespace tavimo
