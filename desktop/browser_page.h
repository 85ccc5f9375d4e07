// The game in a browser page: the address it was opened with, and the config and data folders
// kept between visits. Outside a browser the address gives nothing and the folders are on disk.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace tavimo {

// Runs `write`, which writes files in `folder` (the config or the data folder), so that what it
// wrote lasts. On the desktop the disk keeps it: `write` runs at once. In the browser the folder
// lives in the page's memory, loaded from the browser's storage before main() starts
// (desktop/browser_page.js): `write` runs once the folder holds the latest that any tab of the
// game kept, then what it wrote goes back to the storage, one tab at a time, so that two tabs
// saving close together each see the other's files. It may then run after this call returns.
void WriteLasting(const QString& folder, std::function<void()> write);

// The command-line arguments the page's address stands for: ?seed=N is --seed N, read as the
// desktop reads it (a seed that is not one is the same error). Nothing else in the address counts.
QStringList AddressArguments();

}  // namespace tavimo
