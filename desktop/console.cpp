// Standard streams for a Windows GUI program: the parent's console, and Qt's messages kept on standard error.
#include "desktop/console.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace tavimo {

#ifdef _WIN32

namespace {

// Whether a standard handle leads somewhere: a file, a pipe or a console.
bool Leads(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

bool UseParentConsole()
{
    const bool out = Leads(STD_OUTPUT_HANDLE), err = Leads(STD_ERROR_HANDLE);
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    // The C runtime found no stream at start: each that led nowhere is opened on the console.
    if (!out && std::freopen("CONOUT$", "w", stdout))
        SetStdHandle(STD_OUTPUT_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdout))));
    if (!err && std::freopen("CONOUT$", "w", stderr)) {
        std::setvbuf(stderr, nullptr, _IONBF, 0);
        SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr))));
    }
    return true;
}

void SendMessagesToStandardError()
{
    // Qt asks only whether a console is attached, and only once, at its first message.
    if (qEnvironmentVariableIsSet("QT_FORCE_STDERR_LOGGING") || GetConsoleWindow())
        return;
    if (Leads(STD_ERROR_HANDLE))
        qputenv("QT_FORCE_STDERR_LOGGING", "1");
}

void WriteText(std::FILE* stream, const QString& text)
{
    std::fflush(stream);
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        DWORD written = 0;
        WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(text.utf16()), static_cast<DWORD>(text.size()), &written,
                      nullptr);
        return;
    }
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

#else

bool UseParentConsole() { return false; }

void SendMessagesToStandardError() {}

void WriteText(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

#endif

}  // namespace tavimo
