// The mark a running game leaves on Windows, by which its installer and uninstaller can tell it runs.
#pragma once

namespace tavimo {

// The mark's name in both of Windows' namespaces: the global one for a game of any user's session,
// the session's own where the global one cannot be used. The installer looks for both
// (packaging/windows/tavimo.nsi).
inline constexpr wchar_t kRunningMarkGlobal[] = L"Global\\TavimoRunning";
inline constexpr wchar_t kRunningMarkLocal[] = L"Local\\TavimoRunning";

// On Windows, makes the named mutex that stays until the process ends (Windows closes it then,
// however the game ends); elsewhere does nothing. A game that cannot make it runs all the same.
void MarkRunning();

}  // namespace tavimo
