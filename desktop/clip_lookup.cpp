// Clip lookup: one rule for a game started from its folder, from a menu, a terminal or its build tree.
#include "desktop/clip_lookup.h"

#include <QCoreApplication>
#include <QFile>

#include "desktop/build_settings.h"

namespace tavimo {

namespace fs = std::filesystem;

ClipPlaces ClipPlacesFor(const fs::path& programDir)
{
    ClipPlaces places;
    places.installedData = programDir / fs::path(settings::kDataDirFromProgram);
    // The build's own cache file marks the build tree, and the program must be
    // the one built there (not another program at the same depth): an
    // installed program never finds one, so it never looks outside its installation.
    const fs::path buildTree = programDir / fs::path(settings::kBuildTreeFromProgram);
    std::error_code ec;
    if (fs::is_regular_file(buildTree / "CMakeCache.txt", ec)
        && fs::equivalent(buildTree / fs::path(settings::kProgramFromBuildTree), programDir, ec))
        places.buildTree = buildTree;
    return places;
}

std::string FindClip(const std::string& relativeName, const ClipPlaces& places)
{
    // Anything by that name in the working folder is the clip, even a broken
    // one or a link that leads nowhere (so the link itself is looked at, not
    // followed): it is what the player put there, and its error says so.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(relativeName, ec)))
        return relativeName;
    for (const fs::path& place : {places.installedData, places.buildTree}) {
        if (place.empty())
            continue;
        const fs::path candidate = place / relativeName;
        if (fs::exists(candidate, ec)) {
            // UTF-8, as the clip reader and SDL take it (string() would be the
            // system's code page on Windows).
            const std::u8string name = candidate.lexically_normal().u8string();
            return std::string(name.begin(), name.end());
        }
    }
    return relativeName;
}

std::string FindClip(const std::string& relativeName)
{
    if (!QCoreApplication::instance())
        return FindClip(relativeName, ClipPlaces{});
    const QString dir = QCoreApplication::applicationDirPath();
#ifdef _WIN32
    const fs::path programDir(dir.toStdWString());
#else
    const fs::path programDir(QFile::encodeName(dir).toStdString());
#endif
    return FindClip(relativeName, ClipPlacesFor(programDir));
}

}  // namespace tavimo
