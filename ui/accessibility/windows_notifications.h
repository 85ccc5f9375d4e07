// What a Windows screen reader is sent for each notice: a UI Automation notification, which
// Narrator, NVDA and JAWS speak. Qt's Windows bridge turns no event of ours into one.
#pragma once
#include <QString>
#include <QWidget>

#include "flow/narration.h"

namespace tavimo {

// UI Automation's NotificationKind and NotificationProcessing, with its numbers.
enum class UiaKind { ItemAdded = 0, ItemRemoved = 1, ActionCompleted = 2, ActionAborted = 3, Other = 4 };
enum class UiaProcessing { ImportantAll = 0, ImportantMostRecent = 1, All = 2, MostRecent = 3, CurrentThenMostRecent = 4 };

struct UiaNotification {
    UiaKind kind = UiaKind::Other;
    UiaProcessing processing = UiaProcessing::All;
    // Under the MostRecent processings a notification replaces a waiting one of the same
    // activity only: each notice kind has its own, so a swap's word never drops the clearing's.
    QString activityId;
    QString text;
    friend bool operator==(const UiaNotification&, const UiaNotification&) = default;
};

// How a notice of `kind` saying `text` is raised.
UiaNotification UiaNotificationFor(NoticeKind kind, const QString& text);

// Where notifications go: `window` is the top-level window's native handle. On Windows the
// default raises them through UI Automation (RaiseThroughUiAutomation); elsewhere there is none.
using UiaRaise = void (*)(WId window, const UiaNotification& notification);
// Replaces the raise (nullptr: none) and returns the one before; for tests.
UiaRaise SetUiaRaise(UiaRaise raise);

// Raises a notice said on `widget`'s window, if there is a raise.
void RaiseUiaNotification(QWidget& widget, NoticeKind kind, const QString& text);

#ifdef Q_OS_WIN
// UI Automation's entry points the raise uses, looked up in UIAutomationCore.dll at run time:
// UiaRaiseNotificationEvent exists from Windows 10 1709 on; where either is missing, nothing is
// raised. Providers and strings are passed as UI Automation declares them (IRawElementProviderSimple*,
// BSTR), written here without its headers, which MinGW's lack.
struct UiaEntryPoints {
    long(__stdcall* hostProviderFromHwnd)(void* hwnd, void** provider) = nullptr;
    long(__stdcall* raiseNotificationEvent)(void* provider, int kind, int processing, wchar_t* text,
                                            wchar_t* activityId) = nullptr;
};
// The system's, looked up once.
const UiaEntryPoints& SystemUiaEntryPoints();
// Raises `notification` on the window's own element (the host provider of its handle) through
// `entry`. Returns whether UI Automation took it.
bool RaiseThroughUiAutomation(const UiaEntryPoints& entry, WId window, const UiaNotification& notification);
#endif

}  // namespace tavimo
