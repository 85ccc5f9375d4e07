// Qt's list of platforms to try, split as Qt splits it.
#include "desktop/platform_list.h"

#include <QStringList>

namespace tavimo {

std::vector<PlatformEntry> PlatformList(const QString& list)
{
    std::vector<PlatformEntry> entries;
    for (const QString& entry : list.split(u';', Qt::SkipEmptyParts)) {
        const QStringList pieces = entry.split(u':', Qt::SkipEmptyParts);
        if (!pieces.isEmpty())
            entries.push_back({pieces.constFirst().toLower(), entry});
    }
    return entries;
}

}  // namespace tavimo
