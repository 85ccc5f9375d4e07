// About dialog: texts, fixed layout, fonts, focus and keys, links, placement, and running modally.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "desktop_recorder.h"
#include "ui/dialogs/UnitFormAbout.h"
#include "desktop/build_settings.h"
#include "ui/dialogs/url_label.h"

namespace tavimo {
namespace {

using testing::CountPixels;
using testing::DesktopRecorder;

// A line of a memo as stored: blanks, text, blanks.
QString Line(int leading, const char* text, int trailing = 0)
{
    return QString(leading, QLatin1Char(' ')) + QString::fromUtf8(text) + QString(trailing, QLatin1Char(' '));
}

class AboutDialog : public ::testing::Test {
protected:
    AboutDialog()
    {
        owner.setFixedSize(401, 462);
        owner.move(40, 30);
        owner.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&owner));
        about = std::make_unique<TFormAbout>(&owner);
    }

    // Shows the dialog (not modally, so the test keeps running) and waits
    // until it has the keyboard, as after a real opening.
    void ShowActive()
    {
        about->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(about.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == about.get(); }));
    }

    QWidget owner;
    std::unique_ptr<TFormAbout> about;
};

TEST_F(AboutDialog, ShowsCaptionTitleVersionCaptionsAndBothAddresses)
{
    EXPECT_EQ(about->windowTitle(), QStringLiteral("关于"));
    EXPECT_EQ(about->Label1->text(), QStringLiteral("Tavimo"));
    EXPECT_EQ(about->Label2->text(), QStringLiteral("(Ver 2.7)"));
    EXPECT_EQ(about->Label5->text(), QStringLiteral("主页:"));
    EXPECT_EQ(about->Label6->text(), QStringLiteral("邮件:"));
    EXPECT_EQ(about->Button1->text(), QStringLiteral("关闭"));

    const QString home = QString::fromUtf8(settings::kHomePageUrl);
    const QString mail = QString::fromUtf8(settings::kMailAddress);
    EXPECT_EQ(about->RzURLLabel4->text(), home);
    EXPECT_EQ(about->RzURLLabel4->URL(), home);
    EXPECT_EQ(about->RzURLLabel1->text(), mail);
    EXPECT_EQ(about->RzURLLabel1->URL(), QStringLiteral("mailto:") + mail);

    ASSERT_FALSE(about->Image1->pixmap().isNull());
    EXPECT_EQ(about->Image1->pixmap().size(), QSize(32, 32));
}

TEST_F(AboutDialog, MemosKeepEveryBlankAndOnlyTheChineseOneIsShown)
{
    const QStringList chinese = {
        Line(0, "玩法:"),
        Line(8, "鼠标左键点击一个动物头像，再点击相"),
        Line(8, "邻的一个，则这两个头像互换。"),
        Line(8, "碰到三个或以上就可以消掉。"),
    };
    const QStringList english = {
        Line(0, "How to play:"),
        Line(6, "The left mouse button click on an", 1),
        Line(7, "animal picture, then click the adjacent", 1),
        Line(7, "one, then swap the two picture."),
        Line(6, "The same animal pictures, three or", 1),
        Line(7, "more side by side, it disappeared."),
    };
    EXPECT_EQ(about->Memo1->toPlainText(), chinese.join(QLatin1Char('\n')));
    EXPECT_EQ(about->Memo2->toPlainText(), english.join(QLatin1Char('\n')));

    for (QPlainTextEdit* memo : {about->Memo1, about->Memo2}) {
        SCOPED_TRACE(memo == about->Memo1 ? "Memo1" : "Memo2");
        EXPECT_TRUE(memo->isReadOnly());
        EXPECT_EQ(memo->frameShape(), QFrame::Box);
        EXPECT_EQ(memo->frameShadow(), QFrame::Plain);
        EXPECT_EQ(memo->lineWidth(), 1);
        EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    ShowActive();
    EXPECT_TRUE(about->Memo1->isVisible());
    EXPECT_FALSE(about->Memo2->isVisible());
    // Tabbing round the whole chain must not bring the English text up either.
    for (int i = 0; i < 4; ++i) QTest::keyClick(about->windowHandle(), Qt::Key_Tab);
    EXPECT_FALSE(about->Memo2->isVisible());
    // Every Chinese line fits the memo's width: none is broken onto a second row.
    EXPECT_EQ(about->Memo1->document()->lineCount(), 4);
    EXPECT_EQ(about->Memo1->document()->documentLayout()->documentSize().height(), 4);
}

TEST_F(AboutDialog, ClientAreaIsFixedAndTitleBarHasOnlyTheCloseBox)
{
    EXPECT_EQ(about->size(), QSize(302, 267));
    EXPECT_EQ(about->minimumSize(), QSize(302, 267));
    EXPECT_EQ(about->maximumSize(), QSize(302, 267));
    EXPECT_FALSE(about->isSizeGripEnabled());

    const Qt::WindowFlags flags = about->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
}

TEST_F(AboutDialog, ComponentsSitWhereTheLayoutPutsThem)
{
    struct Fixed { const char* name; QWidget* widget; QRect rect; };
    for (const Fixed& f : {
             Fixed{"Label6", about->Label6, QRect(8, 114, 88, 13)},
             Fixed{"Image1", about->Image1, QRect(136, 8, 32, 32)},
             Fixed{"Button1", about->Button1, QRect(208, 240, 75, 25)},
             Fixed{"Memo2", about->Memo2, QRect(35, 136, 246, 99)},
             Fixed{"Memo1", about->Memo1, QRect(35, 136, 246, 99)},
         }) {
        EXPECT_EQ(f.widget->geometry(), f.rect) << f.name;
    }

    // Laid out to their text: the place is fixed, the size is what the text needs.
    struct LaidOut { const char* name; QWidget* widget; QPoint pos; };
    for (const LaidOut& l : {
             LaidOut{"RzURLLabel4", about->RzURLLabel4, QPoint(101, 89)},
             LaidOut{"RzURLLabel1", about->RzURLLabel1, QPoint(100, 113)},
             LaidOut{"Label1", about->Label1, QPoint(73, 50)},
             LaidOut{"Label2", about->Label2, QPoint(127, 70)},
         }) {
        EXPECT_EQ(l.widget->pos(), l.pos) << l.name;
        EXPECT_EQ(l.widget->size(), l.widget->sizeHint()) << l.name;
    }

    // Both captions end at x = 96, just left of their links.
    EXPECT_EQ(about->Label5->size(), about->Label5->sizeHint());
    EXPECT_EQ(about->Label5->y(), 90);
    EXPECT_EQ(about->Label5->x() + about->Label5->width(), 96);
    EXPECT_TRUE(about->Label5->alignment() & Qt::AlignRight);
    EXPECT_TRUE(about->Label6->alignment() & Qt::AlignRight);
}

TEST_F(AboutDialog, FontsAndTitleColour)
{
    EXPECT_EQ(about->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(about->font().pixelSize(), 12);
    EXPECT_EQ(about->Button1->font().pixelSize(), 12);
    EXPECT_EQ(about->Memo1->font().pixelSize(), 12);

    const QFont title = about->Label1->font();
    EXPECT_EQ(title.family(), QStringLiteral("Arial"));
    EXPECT_EQ(title.pixelSize(), 13);
    EXPECT_TRUE(title.bold());
    EXPECT_EQ(about->Label1->palette().color(QPalette::WindowText),
              about->palette().color(QPalette::ButtonText));

    for (TRzURLLabel* link : {about->RzURLLabel4, about->RzURLLabel1}) {
        EXPECT_EQ(link->font().family(), QStringLiteral("Verdana"));
        EXPECT_EQ(link->font().pixelSize(), 11);
        EXPECT_TRUE(link->font().underline());
    }
}

// The links follow the text in the chain, so that keyboard users reach them too.
TEST_F(AboutDialog, FocusStartsOnCloseAndTabSkipsTheHiddenMemo)
{
    ShowActive();
    EXPECT_EQ(QApplication::focusWidget(), about->Button1);
    QTest::keyClick(about->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), about->Memo1);
    QTest::keyClick(about->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), about->RzURLLabel4);
    QTest::keyClick(about->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), about->RzURLLabel1);
    QTest::keyClick(about->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), about->Button1);
    QTest::keyClick(about->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), about->RzURLLabel1);
}

// A screen reader reads the rules line by line as the caret moves: the arrows move it, and the
// text stays as it is.
TEST_F(AboutDialog, TheArrowsWalkTheRulesLineByLine)
{
    ShowActive();
    const QString rules = about->Memo1->toPlainText();
    QTest::keyClick(about->windowHandle(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), about->Memo1);
    EXPECT_EQ(about->Memo1->textCursor().blockNumber(), 0);
    QTest::keyClick(about->windowHandle(), Qt::Key_Down);
    QTest::keyClick(about->windowHandle(), Qt::Key_Down);
    EXPECT_EQ(about->Memo1->textCursor().blockNumber(), 2);
    QTest::keyClick(about->windowHandle(), Qt::Key_Up);
    EXPECT_EQ(about->Memo1->textCursor().blockNumber(), 1);
    QTest::keyClick(about->windowHandle(), Qt::Key_A);
    QTest::keyClick(about->windowHandle(), Qt::Key_Delete);
    EXPECT_EQ(about->Memo1->toPlainText(), rules);
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    bool closes;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class AboutDialogKeys : public AboutDialog, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AboutDialogKeys, KeyRightAfterOpening)
{
    ShowActive();
    QTest::keyClick(about->windowHandle(), GetParam().key);
    EXPECT_EQ(about->isVisible(), !GetParam().closes);
    if (GetParam().closes) {
        EXPECT_EQ(about->result(), QDialog::Rejected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AboutDialogKeys,
    ::testing::Values(KeyCase{"Escape", Qt::Key_Escape, false},
                      KeyCase{"Return", Qt::Key_Return, true},
                      KeyCase{"Enter", Qt::Key_Enter, true},
                      KeyCase{"Space", Qt::Key_Space, true}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(AboutDialog, EscapeIsIgnoredEvenWhenTheMemoHasFocusButTheCloseBoxCloses)
{
    ShowActive();
    QTest::keyClick(about->windowHandle(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), about->Memo1);
    QTest::keyClick(about->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(about->isVisible());

    // The close box reaches the dialog as a close request on its window.
    QCloseEvent closeBox;
    QCoreApplication::sendEvent(about->windowHandle(), &closeBox);
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(about->result(), QDialog::Rejected);
}

TEST_F(AboutDialog, CloseButtonClickCloses)
{
    ShowActive();
    QTest::mouseClick(about->Button1, Qt::LeftButton);
    EXPECT_FALSE(about->isVisible());
}

TEST_F(AboutDialog, LinksOpenHomePageAndMailAndANewDialogStartsUnvisited)
{
    DesktopRecorder desktop;
    ShowActive();
    const QString home = QString::fromUtf8(settings::kHomePageUrl);
    const QString mail = QString::fromUtf8(settings::kMailAddress);

    QTest::mouseClick(about->RzURLLabel4, Qt::LeftButton, {}, about->RzURLLabel4->rect().center());
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0], QUrl(home));
    EXPECT_GT(CountPixels(about->RzURLLabel4->grab().toImage(), TRzURLLabel::VisitedColor), 20);
    EXPECT_GT(CountPixels(about->RzURLLabel1->grab().toImage(), TRzURLLabel::UnvisitedColor), 20);

    QTest::mouseClick(about->RzURLLabel1, Qt::LeftButton, {}, about->RzURLLabel1->rect().center());
    ASSERT_EQ(desktop.opened.size(), 2u);
    EXPECT_EQ(desktop.opened[1], QUrl(QStringLiteral("mailto:") + mail));
    EXPECT_EQ(desktop.opened[1].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(desktop.opened[1].path(), mail);
    EXPECT_GT(CountPixels(about->RzURLLabel1->grab().toImage(), TRzURLLabel::VisitedColor), 20);
    EXPECT_TRUE(about->isVisible()) << "opening a link leaves the dialog open";

    QTest::keyClick(about->windowHandle(), Qt::Key_Return);
    about.reset();

    about = std::make_unique<TFormAbout>(&owner);
    ShowActive();
    for (TRzURLLabel* link : {about->RzURLLabel4, about->RzURLLabel1}) {
        EXPECT_FALSE(link->Visited());
        EXPECT_GT(CountPixels(link->grab().toImage(), TRzURLLabel::UnvisitedColor), 20);
        EXPECT_EQ(CountPixels(link->grab().toImage(), TRzURLLabel::VisitedColor), 0);
    }
}

TEST_F(AboutDialog, OpensCentredOverTheOwnerWhereverItWasMoved)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QPoint& where : {QPoint(screen.left() + 10, screen.top() + 10),
                                QPoint(screen.right() - 420, screen.bottom() - 480)}) {
        owner.move(where);
        about = std::make_unique<TFormAbout>(&owner);
        about->show();
        const QPoint delta = about->frameGeometry().center() - owner.frameGeometry().center();
        EXPECT_LE(delta.manhattanLength(), 2)
            << "owner at " << where.x() << "," << where.y() << "; off by " << delta.x() << "," << delta.y();
        about->close();
    }
}

// exec() is how the main window shows it: modal, with the owner's timer still
// ticking behind it, and a key press ends it.
TEST_F(AboutDialog, RunsModallyWhileTheOwnersHeartbeatGoesOn)
{
    QTimer heartbeat(&owner);
    heartbeat.setInterval(1);
    int ticks = 0;
    bool sawModal = false;
    QObject::connect(&heartbeat, &QTimer::timeout, &owner, [&] {
        ++ticks;
        if (ticks == 3) {
            sawModal = QApplication::activeModalWidget() == about.get();
            QTest::keyClick(about->windowHandle(), Qt::Key_Return);
        } else if (ticks == 500) {
            about->done(-1); // the key did not close it; end the test instead of hanging
        }
    });
    heartbeat.start();

    const int result = about->exec();
    heartbeat.stop();
    EXPECT_TRUE(sawModal);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(result, QDialog::Rejected);
}

}  // namespace
}  // namespace tavimo
