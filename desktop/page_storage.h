// The config and data folders kept between visits where the game runs in a browser page.
#pragma once
#include <QString>
#include <functional>

namespace tavimo {

// Runs `write`, which writes files in `folder` (the config or the data folder), so that what it
// wrote lasts. On the desktop the disk keeps it: `write` runs at once. In the browser the folder
// lives in the page's memory, loaded from the browser's storage before main() starts
// (desktop/page_storage.js): `write` runs once the folder holds the latest that any tab of the
// game kept, then what it wrote goes back to the storage, one tab at a time, so that two tabs
// saving close together each see the other's files. It may then run after this call returns.
void WriteLasting(const QString& folder, std::function<void()> write);

}  // namespace tavimo
