// A small UI Automation client, as a Windows screen reader is one: it finds the game's window,
// reads its tree and reports every focus change, one line each, in UTF-8 on standard output.
//
//   uia_client.exe [TITLE]      (default: Tavimo)
//
// Lines out:  READY                                     the window found, focus events on
//             FOCUS <control type> <name>               a focus change
//             ELEMENT <depth> <control type> <name>     the tree, after "tree" on standard input
//             END                                       the tree's end
// Commands in (one a line): tree, quit. End of input quits too.
//
// Properties are read with GetCurrentPropertyValueEx: Wine 10 lacks the other getters.
// The interfaces are Qt's own declarations of them (its Windows accessibility bridge's headers).
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>
// The interfaces' identifiers are defined here, in this one file.
#include <initguid.h>

#include <QtGui/private/uiatypes_p.h>
#include <QtGui/private/uiacontroltypeids_p.h>
#include <QtGui/private/uiapropertyids_p.h>
#include <QtGui/private/uiaclientinterfaces_p.h>

#include <string>

namespace {

// The focus handler's interface: IUnknown and one method (documented as such by UI Automation).
const IID kIidFocusChangedHandler = {0xc270f6b5, 0x5c69, 0x4290, {0x97, 0x45, 0x7a, 0x7f, 0x97, 0x16, 0x94, 0x68}};
struct FocusChangedHandlerInterface : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement* sender) = 0;
};

CRITICAL_SECTION outputLock;

void Print(const std::string& line)
{
    EnterCriticalSection(&outputLock);
    const std::string out = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
    LeaveCriticalSection(&outputLock);
}

std::string Utf8(const wchar_t* text, int length)
{
    if (length <= 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

std::string NameOf(IUIAutomationElement* element)
{
    VARIANT v;
    VariantInit(&v);
    std::string name;
    if (SUCCEEDED(element->GetCurrentPropertyValueEx(UIA_NamePropertyId, FALSE, &v)) && v.vt == VT_BSTR && v.bstrVal)
        name = Utf8(v.bstrVal, static_cast<int>(SysStringLen(v.bstrVal)));
    VariantClear(&v);
    // One line per element: line breaks in a name are shown as spaces.
    for (char& c : name)
        if (c == '\n' || c == '\r')
            c = ' ';
    return "\"" + name + "\"";
}

std::string ControlTypeOf(IUIAutomationElement* element)
{
    VARIANT v;
    VariantInit(&v);
    int type = 0;
    if (SUCCEEDED(element->GetCurrentPropertyValueEx(UIA_ControlTypePropertyId, FALSE, &v)) && v.vt == VT_I4)
        type = v.lVal;
    VariantClear(&v);
    switch (type) {
    case UIA_ButtonControlTypeId: return "Button";
    case UIA_CustomControlTypeId: return "Custom";
    case UIA_DataItemControlTypeId: return "DataItem";
    case UIA_GroupControlTypeId: return "Group";
    case UIA_PaneControlTypeId: return "Pane";
    case UIA_StatusBarControlTypeId: return "StatusBar";
    case UIA_TableControlTypeId: return "Table";
    case UIA_TextControlTypeId: return "Text";
    case UIA_ToolBarControlTypeId: return "ToolBar";
    case UIA_WindowControlTypeId: return "Window";
    default: return "Type" + std::to_string(type);
    }
}

class FocusLogger final : public FocusChangedHandlerInterface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (riid == IID_IUnknown || riid == kIidFocusChangedHandler) {
            *out = static_cast<FocusChangedHandlerInterface*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
    ULONG STDMETHODCALLTYPE Release() override { return InterlockedDecrement(&refs_); } // lives in main
    HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement* sender) override
    {
        if (sender)
            Print("FOCUS " + ControlTypeOf(sender) + " " + NameOf(sender));
        return S_OK;
    }

private:
    LONG refs_ = 1;
};

void Walk(IUIAutomationTreeWalker* walker, IUIAutomationElement* element, int depth)
{
    Print("ELEMENT " + std::to_string(depth) + " " + ControlTypeOf(element) + " " + NameOf(element));
    if (depth > 12)
        return; // a cycle in a broken tree must not hang the check
    IUIAutomationElement* child = nullptr;
    if (FAILED(walker->GetFirstChildElement(element, &child)))
        return;
    while (child) {
        Walk(walker, child, depth + 1);
        IUIAutomationElement* next = nullptr;
        if (FAILED(walker->GetNextSiblingElement(child, &next)))
            next = nullptr;
        child->Release();
        child = next;
    }
}

bool ReadLine(std::string& line)
{
    line.clear();
    char c;
    DWORD got = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &c, 1, &got, nullptr) && got == 1) {
        if (c == '\n')
            return true;
        if (c != '\r')
            line += c;
    }
    return !line.empty();
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    InitializeCriticalSection(&outputLock);
    const wchar_t* title = argc > 1 ? argv[1] : L"Tavimo";
    // Events come in on UI Automation's own threads, not on this one, which reads commands.
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
        Print("ERROR CoInitializeEx");
        return 1;
    }
    IUIAutomation* automation = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                  reinterpret_cast<void**>(&automation));
    if (FAILED(hr)) {
        Print("ERROR CoCreateInstance(CUIAutomation) " + std::to_string(static_cast<unsigned long>(hr)));
        return 1;
    }
    HWND window = nullptr;
    for (int i = 0; i < 300 && !window; ++i) {
        window = FindWindowW(nullptr, title);
        if (!window)
            Sleep(100);
    }
    if (!window) {
        Print("ERROR no window");
        return 1;
    }
    IUIAutomationElement* top = nullptr;
    if (FAILED(automation->ElementFromHandle(window, &top)) || !top) {
        Print("ERROR ElementFromHandle");
        return 1;
    }
    // The raw view, as a reader walks it; Wine 10 makes walkers only from a condition.
    IUIAutomationTreeWalker* walker = nullptr;
    if (FAILED(automation->get_RawViewWalker(&walker)) || !walker) {
        IUIAutomationCondition* all = nullptr;
        if (FAILED(automation->get_RawViewCondition(&all)) || !all) {
            if (FAILED(automation->CreateTrueCondition(&all)) || !all) {
                Print("ERROR no condition for a tree walker");
                return 1;
            }
        }
        hr = automation->CreateTreeWalker(all, &walker);
        reinterpret_cast<IUnknown*>(all)->Release();
        if (FAILED(hr) || !walker) {
            Print("ERROR CreateTreeWalker " + std::to_string(static_cast<unsigned long>(hr)));
            return 1;
        }
    }
    FocusLogger focus;
    hr = automation->AddFocusChangedEventHandler(nullptr, reinterpret_cast<IUIAutomationFocusChangedEventHandler*>(
                                                              static_cast<FocusChangedHandlerInterface*>(&focus)));
    if (FAILED(hr)) {
        Print("ERROR AddFocusChangedEventHandler " + std::to_string(static_cast<unsigned long>(hr)));
        return 1;
    }
    Print("READY");
    std::string command;
    while (ReadLine(command)) {
        if (command == "tree") {
            Walk(walker, top, 0);
            Print("END");
        } else if (command == "quit") {
            break;
        }
    }
    automation->RemoveFocusChangedEventHandler(reinterpret_cast<IUIAutomationFocusChangedEventHandler*>(
        static_cast<FocusChangedHandlerInterface*>(&focus)));
    walker->Release();
    top->Release();
    automation->Release();
    CoUninitialize();
    return 0;
}
