// Starts a program as Windows starts a GUI program from a console, or Explorer starts one: with no
// standard streams, whatever the parent has. Wine would hand the parent's streams on.
//   start_without_streams PROGRAM [ARGUMENTS...]
// Waits for it and exits with its exit code.
#include <windows.h>

#include <cwchar>

int wmain()
{
    // The command line after this program's own name, as it was given.
    wchar_t* line = GetCommandLineW();
    for (bool quoted = false; *line && (quoted || (*line != L' ' && *line != L'\t')); ++line)
        if (*line == L'"')
            quoted = !quoted;
    while (*line == L' ' || *line == L'\t')
        ++line;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES; // and none of them
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fwprintf(stderr, L"start_without_streams: cannot start %ls (error %lu)\n", line, GetLastError());
        return 125;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    return static_cast<int>(code);
}
