// Qt's list of platforms to try ("wayland;xcb", "xcb:arguments"), read as Qt reads it.
#pragma once
#include <QString>

#include <vector>

namespace tavimo {

struct PlatformEntry {
    QString name;  // lower case, as Qt matches it against its plugins
    QString entry; // the entry as written, arguments included, to hand back to Qt
};

// The entries of `list` in order: split at ';' and then at ':', empty pieces skipped, the first
// piece the name. Empty when the list names no platform (";;", ":", ""), where Qt tries nothing.
std::vector<PlatformEntry> PlatformList(const QString& list);

}  // namespace tavimo
