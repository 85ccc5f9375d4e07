// The game's own config and data folders, found as the XDG base-directory rules say, under one name whatever the program file is called.
#pragma once
#include <QString>

namespace tavimo {

// The application name the folders and the window class go by; main() gives it to Qt, so that a
// link or a copy named otherwise still reads and writes the same folders.
inline constexpr const char* kApplicationName = "tavimo";

// The application's config folder (QStandardPaths::AppConfigLocation) and data folder
// (AppDataLocation), or empty where there is none. On Linux and the other free desktops:
// under XDG_CONFIG_HOME / XDG_DATA_HOME when that is an absolute path (a relative one is
// ignored, as the base-directory rules say), else under HOME's .config / .local/share when HOME
// is absolute, else none: Qt would give "//.config/…" (HOME unset) or a folder that follows
// the working folder. Elsewhere, Qt's own answer when it is absolute.
QString AppConfigFolder();
QString AppDataFolder();

}  // namespace tavimo
