// Standard streams for a Windows GUI program: the parent's console, and Qt's messages kept on standard error.
#include "desktop/console.h"

#include "desktop/browser_page.h"

#ifdef _WIN32
#include <utility>
#include <windows.h>
#include <shellapi.h>
#else
#include <QFile>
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

QStringList CommandLineArguments(int argc, char** argv)
{
    QStringList arguments;
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
        return arguments;
    }
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

bool UseParentConsole()
{
    const bool out = Leads(STD_OUTPUT_HANDLE), err = Leads(STD_ERROR_HANDLE);
    if (out && err)
        return false;
    // Denied: attached already (Wine gives a GUI program its parent's console, without streams).
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
        return false;
    // Each stream that led nowhere now leads to the console (WriteText writes through these).
    bool attached = false;
    for (const auto& [which, leads] : {std::pair{STD_OUTPUT_HANDLE, out}, std::pair{STD_ERROR_HANDLE, err}}) {
        if (leads)
            continue;
        const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           nullptr, OPEN_EXISTING, 0, nullptr);
        if (console == INVALID_HANDLE_VALUE)
            return attached; // there is no console after all: a start from Explorer
        SetStdHandle(which, console);
        attached = true;
    }
    return attached;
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
    const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (handle && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        DWORD written = 0;
        WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(text.utf16()), static_cast<DWORD>(text.size()), &written,
                      nullptr);
        return;
    }
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

#else

QStringList CommandLineArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return arguments << AddressArguments();
}

bool UseParentConsole() { return false; }

void SendMessagesToStandardError() {}

void WriteText(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

#endif

}  // namespace tavimo
