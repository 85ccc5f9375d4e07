// What a Windows screen reader is sent: each notice as a UI Automation notification of its kind,
// in the order the notices are said, and the cursor's cell as the focus when the board takes it.
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "board/hint.h"
#include "flow/program.h"
#include "flow/spoken_texts.h"
#include "ui/accessibility/accessibility.h"
#include "ui/accessibility/board_accessible.h"
#include "ui/accessibility/screen_reader_notice.h"
#include "ui/accessibility/windows_notifications.h"
#include "ui/window_fixture.h"

#ifdef Q_OS_WIN
#include <windows.h>
#include <oleauto.h>
#endif

namespace tavimo::testing {
namespace {

TEST(UiaNotifications, EachNoticeKindIsRaisedAsItsKindAndProcessing)
{
    struct Case {
        NoticeKind notice;
        UiaKind kind;
        UiaProcessing processing;
    };
    // What answers a key replaces its own last word; the end and the stuck board are never dropped.
    const Case cases[] = {
        {NoticeKind::GameStart, UiaKind::ActionCompleted, UiaProcessing::ImportantMostRecent},
        {NoticeKind::Move, UiaKind::ActionCompleted, UiaProcessing::ImportantMostRecent},
        {NoticeKind::Hint, UiaKind::ActionCompleted, UiaProcessing::ImportantMostRecent},
        {NoticeKind::Pause, UiaKind::ActionCompleted, UiaProcessing::ImportantMostRecent},
        {NoticeKind::Rest, UiaKind::ActionCompleted, UiaProcessing::MostRecent},
        {NoticeKind::Stuck, UiaKind::Other, UiaProcessing::ImportantAll},
        {NoticeKind::End, UiaKind::Other, UiaProcessing::ImportantAll},
        {NoticeKind::Other, UiaKind::Other, UiaProcessing::All},
    };
    QStringList activities;
    for (const Case& c : cases) {
        const UiaNotification n = UiaNotificationFor(c.notice, QString::fromUtf8("交换"));
        EXPECT_EQ(n.kind, c.kind) << static_cast<int>(c.notice);
        EXPECT_EQ(n.processing, c.processing) << static_cast<int>(c.notice);
        EXPECT_EQ(n.text, QString::fromUtf8("交换"));
        EXPECT_FALSE(n.activityId.isEmpty());
        activities << n.activityId;
    }
    // "Most recent" drops a waiting notification of the same activity only: a swap's word must
    // not drop the clearing's, nor a pause the hint.
    // A new game's word and a press's are one sort, as for Linux readers.
    EXPECT_EQ(activities[0], activities[1]);
    activities.removeDuplicates();
    EXPECT_EQ(activities.size(), static_cast<qsizetype>(std::size(cases)) - 1);
    // UI Automation's own numbers.
    EXPECT_EQ(static_cast<int>(UiaKind::ActionCompleted), 2);
    EXPECT_EQ(static_cast<int>(UiaKind::Other), 4);
    EXPECT_EQ(static_cast<int>(UiaProcessing::ImportantAll), 0);
    EXPECT_EQ(static_cast<int>(UiaProcessing::ImportantMostRecent), 1);
    EXPECT_EQ(static_cast<int>(UiaProcessing::MostRecent), 3);
}

// What reaches the stand-in for the raise: each notification, on which window, and the words the
// notification object (what Linux readers are given) held as it was raised.
struct Heard {
    std::vector<std::pair<WId, UiaNotification>> raised;
    QStringList noticeTexts;
    QWidget* window = nullptr;
};
Heard* heard = nullptr;

void RecordRaise(WId window, const UiaNotification& n)
{
    heard->raised.emplace_back(window, n);
    const auto* notice = heard->window->findChild<ScreenReaderNotice*>(QString(), Qt::FindDirectChildrenOnly);
    heard->noticeTexts << (notice ? notice->Text() : QString());
}

// A game with a screen reader listening, as far as the game's hooks can tell (the offscreen
// platform has no accessibility of its own), and the raise stood in for.
class ReaderListening : public GameWindow {
protected:
    void SetUp() override
    {
        GameWindow::SetUp();
        heard = &heard_;
        heard_.window = form.get();
        SetReaderListeningForTests(true);
        raiseBefore_ = SetUiaRaise(RecordRaise);
    }
    void TearDown() override
    {
        SetUiaRaise(raiseBefore_);
        SetReaderListeningForTests(false);
        heard = nullptr;
        GameWindow::TearDown();
    }
    // Heartbeats as the timer gives them: the event loop turns between them.
    void Beats(int n)
    {
        for (int i = 0; i < n; ++i) {
            form->Timer1Timer();
            QCoreApplication::processEvents();
        }
    }
    void Settle() { QCoreApplication::processEvents(); }
    void PressCell(int row, int col) { PressBoard((col - 1) * 50 + 25, (row - 1) * 50 + 25); }
    QStringList Activities() const
    {
        QStringList out;
        for (const auto& [window, n] : heard_.raised)
            out << n.activityId;
        return out;
    }

    Heard heard_;
    UiaRaise raiseBefore_ = nullptr;
};

TEST_F(ReaderListening, ASeededGameRaisesEveryNoticeInTheOrderItIsSaid)
{
    Key(Qt::Key_F2);
    Settle();
    Key(Qt::Key_H);
    Settle();
    ASSERT_TRUE(Program.Play.hint);
    const SwapHint hint = *Program.Play.hint;
    PressCell(hint.row1, hint.col1);
    PressCell(hint.row2, hint.col2);
    for (int i = 0; i < 600 && !(Program.Board->ready && Activities().contains(QStringLiteral("Tavimo.Rest"))); ++i)
        Beats(1);
    Key(Qt::Key_P);
    Settle();
    Key(Qt::Key_P);
    Settle();
    EndGame();
    Settle();

    // The swap that stands says nothing while its pieces fall: the rest says it.
    const QStringList expected = {QStringLiteral("Tavimo.Move"), QStringLiteral("Tavimo.Hint"),
                                  QStringLiteral("Tavimo.Rest"), QStringLiteral("Tavimo.Pause"),
                                  QStringLiteral("Tavimo.Pause"), QStringLiteral("Tavimo.End")};
    ASSERT_EQ(Activities(), expected);
    // Each with the kind of its notice, on the game's own window.
    const NoticeKind kinds[] = {NoticeKind::GameStart, NoticeKind::Hint, NoticeKind::Rest,
                                NoticeKind::Pause, NoticeKind::Pause, NoticeKind::End};
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        const UiaNotification& n = heard_.raised[i].second;
        EXPECT_EQ(n, UiaNotificationFor(kinds[i], n.text)) << i;
        EXPECT_EQ(heard_.raised[i].first, form->winId()) << i;
    }
    // The very words a Linux reader is given, in the same order: each notice is in the text the
    // notification object held as it was raised (one object says what one event-loop turn said).
    for (std::size_t i = 0; i + 1 < heard_.raised.size(); ++i) {
        EXPECT_FALSE(heard_.raised[i].second.text.isEmpty()) << i;
        EXPECT_TRUE(heard_.noticeTexts[i].contains(heard_.raised[i].second.text)) << i;
    }
    // The end as its box says it: the title, then the time and the new best.
    const QString end = heard_.raised.back().second.text;
    bool endAsSaid = false;
    for (int seconds = 0; seconds < 600 && !endAsSaid; ++seconds)
        endAsSaid = end == QString::fromStdString(spoken::GameOverTitle() + "，" + spoken::GameOver(seconds, true));
    EXPECT_TRUE(endAsSaid) << end.toStdString();
}

TEST_F(ReaderListening, NothingIsRaisedWithoutARaise)
{
    SetUiaRaise(nullptr);
    Key(Qt::Key_F2);
    Settle();
    Key(Qt::Key_P);
    Settle();
    EXPECT_TRUE(heard_.raised.empty());
    auto* notice = form->findChild<ScreenReaderNotice*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->Text().isEmpty()); // what Linux readers get stays
}

// After F2, a resume and the end's box, a Windows reader says the cursor's cell; Orca says the
// board's name and its keys there, as it always has, so elsewhere no cell is the board's focus
// until the cursor is drawn. (The focus events themselves are read by a UI Automation client
// under Wine: tests/installed_windows/screen_reader_view.sh.)
TEST_F(ReaderListening, TheCursorsCellIsTheBoardsFocusAfterAStartAResumeAndTheEnd)
{
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(form->ground);
    const auto focusedCell = [&] {
        QAccessibleInterface* cell = board->focusChild();
        return cell && cell->state().focused ? board->indexOfChild(cell) : -1;
    };
    const int cursorCell = CellIndex(Program.Play.cursorRow, Program.Play.cursorCol);
    const int expected = kCursorCellHoldsTheBoardsFocus ? cursorCell : -1;
    Key(Qt::Key_F2);
    Settle();
    EXPECT_EQ(focusedCell(), expected) << "after F2";
    Key(Qt::Key_P);
    Key(Qt::Key_P);
    Settle();
    EXPECT_EQ(focusedCell(), expected) << "after a resume";
    EndGame();
    Settle();
    EXPECT_EQ(focusedCell(), expected) << "after the end's box";
    // The drawn cursor is the focus everywhere.
    Key(Qt::Key_F2);
    Key(Qt::Key_Right);
    Settle();
    EXPECT_EQ(focusedCell(), CellIndex(Program.Play.cursorRow, Program.Play.cursorCol));
}

#ifdef Q_OS_WIN
// UI Automation's entry points stood in for: what reaches them, and what is released.
struct FakeProvider final : IUnknown {
    LONG refs = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
};
struct Call {
    void* hwnd = nullptr;
    void* provider = nullptr;
    int kind = -1, processing = -1;
    std::wstring text, activity;
    UINT textLength = 0;
};
FakeProvider fakeProvider;
std::vector<Call> calls;
HRESULT raiseResult = S_OK;

long __stdcall FakeHostProvider(void* hwnd, void** provider)
{
    calls.push_back({hwnd});
    *provider = &fakeProvider; // handed over with its reference, as UI Automation does
    return S_OK;
}
long __stdcall FakeRaise(void* provider, int kind, int processing, wchar_t* text, wchar_t* activity)
{
    Call& c = calls.back();
    c.provider = provider;
    c.kind = kind;
    c.processing = processing;
    c.textLength = SysStringLen(text);
    c.text.assign(text, SysStringLen(text));
    c.activity.assign(activity, SysStringLen(activity));
    return raiseResult;
}

TEST_F(ReaderListening, RaisingPassesTheWindowsHostProviderAndTheNoticeAsUiAutomationStrings)
{
    calls.clear();
    fakeProvider.refs = 1;
    raiseResult = S_OK;
    const UiaEntryPoints entry{FakeHostProvider, FakeRaise};
    const UiaNotification n = UiaNotificationFor(NoticeKind::End, QString::fromUtf8("游戏结束，您共用时 12 秒"));
    EXPECT_TRUE(RaiseThroughUiAutomation(entry, form->winId(), n));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].hwnd, reinterpret_cast<void*>(form->winId()));
    EXPECT_EQ(calls[0].provider, static_cast<void*>(&fakeProvider));
    EXPECT_EQ(calls[0].kind, 4);       // NotificationKind_Other
    EXPECT_EQ(calls[0].processing, 0); // NotificationProcessing_ImportantAll
    EXPECT_EQ(calls[0].text, n.text.toStdWString());
    EXPECT_EQ(calls[0].textLength, static_cast<UINT>(n.text.size()));
    EXPECT_EQ(calls[0].activity, n.activityId.toStdWString());
    EXPECT_EQ(fakeProvider.refs, 0) << "the provider is released";

    // A refusal is told as such, and still releases the provider; a system without the raise
    // (before Windows 10 1709) asks for no provider.
    raiseResult = E_FAIL;
    fakeProvider.refs = 1;
    EXPECT_FALSE(RaiseThroughUiAutomation(entry, form->winId(), n));
    EXPECT_EQ(fakeProvider.refs, 0);
    calls.clear();
    EXPECT_FALSE(RaiseThroughUiAutomation(UiaEntryPoints{FakeHostProvider, nullptr}, form->winId(), n));
    EXPECT_TRUE(calls.empty());
}

TEST_F(ReaderListening, TheSystemsRaiseIsLookedUpAndCalledWithoutHarm)
{
    const UiaEntryPoints& entry = SystemUiaEntryPoints();
    EXPECT_NE(entry.hostProviderFromHwnd, nullptr) << "UIAutomationCore.dll was not found in the system folder";
    // Wine may lack the raise itself; a call there and here must do no harm either way.
    RaiseThroughUiAutomation(entry, form->winId(), UiaNotificationFor(NoticeKind::Move, QString::fromUtf8("交换")));
    SUCCEED();
}
#endif

}  // namespace
}  // namespace tavimo::testing
