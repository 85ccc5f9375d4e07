// The notices as UI Automation notifications: which kind and processing each gets, and the raise.
#include "ui/accessibility/windows_notifications.h"

#ifdef Q_OS_WIN
#include <windows.h>
#include <oleauto.h>
#include <unknwn.h>
#endif

namespace tavimo {

namespace {

#ifdef Q_OS_WIN
void RaiseThroughSystem(WId window, const UiaNotification& notification)
{
    RaiseThroughUiAutomation(SystemUiaEntryPoints(), window, notification);
}
UiaRaise raise_ = RaiseThroughSystem;
#else
UiaRaise raise_ = nullptr;
#endif

}  // namespace

UiaNotification UiaNotificationFor(NoticeKind kind, const QString& text)
{
    // What answers a key is said at once, and only its newest counts; the end and a board with no
    // swap left are never dropped. Activity ids are not shown to the player.
    switch (kind) {
    case NoticeKind::GameStart:
    case NoticeKind::Move: // one sort: a new game's word replaces a press's
        return {UiaKind::ActionCompleted, UiaProcessing::ImportantMostRecent, QStringLiteral("Tavimo.Move"), text};
    case NoticeKind::Rest:
        return {UiaKind::ActionCompleted, UiaProcessing::MostRecent, QStringLiteral("Tavimo.Rest"), text};
    case NoticeKind::Hint:
        return {UiaKind::ActionCompleted, UiaProcessing::ImportantMostRecent, QStringLiteral("Tavimo.Hint"), text};
    case NoticeKind::Pause:
        return {UiaKind::ActionCompleted, UiaProcessing::ImportantMostRecent, QStringLiteral("Tavimo.Pause"), text};
    case NoticeKind::Stuck:
        return {UiaKind::Other, UiaProcessing::ImportantAll, QStringLiteral("Tavimo.Stuck"), text};
    case NoticeKind::End:
        return {UiaKind::Other, UiaProcessing::ImportantAll, QStringLiteral("Tavimo.End"), text};
    case NoticeKind::Other:
        break;
    }
    return {UiaKind::Other, UiaProcessing::All, QStringLiteral("Tavimo"), text};
}

UiaRaise SetUiaRaise(UiaRaise raise)
{
    const UiaRaise before = raise_;
    raise_ = raise;
    return before;
}

void RaiseUiaNotification(QWidget& widget, NoticeKind kind, const QString& text)
{
    if (!raise_ || text.isEmpty())
        return;
    QWidget* window = widget.window();
    // Only a window the system has made: asking for a handle would make one.
    if (!window->testAttribute(Qt::WA_WState_Created))
        return;
    raise_(window->winId(), UiaNotificationFor(kind, text));
}

#ifdef Q_OS_WIN
const UiaEntryPoints& SystemUiaEntryPoints()
{
    static const UiaEntryPoints entry = [] {
        UiaEntryPoints found;
        // The system's own folder only, never one a program was started from.
        HMODULE core = LoadLibraryExW(L"UIAutomationCore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!core)
            return found;
        // GetProcAddress's type is a placeholder; each is cast to what UI Automation declares.
        const auto look = [core](const char* name) { return reinterpret_cast<void (*)()>(GetProcAddress(core, name)); };
        found.hostProviderFromHwnd =
            reinterpret_cast<decltype(found.hostProviderFromHwnd)>(look("UiaHostProviderFromHwnd"));
        found.raiseNotificationEvent =
            reinterpret_cast<decltype(found.raiseNotificationEvent)>(look("UiaRaiseNotificationEvent"));
        return found; // the library stays loaded for the program's life
    }();
    return entry;
}

bool RaiseThroughUiAutomation(const UiaEntryPoints& entry, WId window, const UiaNotification& notification)
{
    if (!entry.hostProviderFromHwnd || !entry.raiseNotificationEvent || !window)
        return false;
    void* provider = nullptr;
    if (FAILED(entry.hostProviderFromHwnd(reinterpret_cast<void*>(window), &provider)) || !provider)
        return false;
    BSTR text = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(notification.text.utf16()),
                                  static_cast<UINT>(notification.text.size()));
    BSTR activity = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(notification.activityId.utf16()),
                                      static_cast<UINT>(notification.activityId.size()));
    HRESULT result = E_OUTOFMEMORY;
    if (text && activity)
        result = entry.raiseNotificationEvent(provider, static_cast<int>(notification.kind),
                                              static_cast<int>(notification.processing), text, activity);
    SysFreeString(text);
    SysFreeString(activity);
    static_cast<IUnknown*>(provider)->Release();
    return SUCCEEDED(result);
}
#endif

}  // namespace tavimo
