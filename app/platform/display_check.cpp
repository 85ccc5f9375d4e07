// The display check before the application object exists: the platforms Qt will try, and which can start.
#include "app/platform/display_check.h"

#include <QStringList>

#include "desktop/command_line.h"
#include "desktop/platform_list.h"
#include "desktop/standard_folders.h"
#include "desktop/warning.h"

#if TAVIMO_CHECK_DISPLAY_SERVERS
#include "app/platform/display_servers.h"
#include "app/platform/platform_plugins.h"
#endif

namespace tavimo {

namespace {

// Where Qt takes its list of platforms from, and the list.
struct PlatformSource {
    QString list;
    QString from; // "-platform", "QT_QPA_PLATFORM", or empty for Qt's own choice
};

// As Qt 6 (6.4) chooses: no special case for any desktop.
PlatformSource Platforms(const CommandLine& commandLine)
{
    if (!commandLine.qtPlatform.isEmpty())
        return {commandLine.qtPlatform, "-platform"};
    const QString fromEnvironment = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!fromEnvironment.isEmpty())
        return {fromEnvironment, "QT_QPA_PLATFORM"};
#if TAVIMO_CHECK_DISPLAY_SERVERS
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
        return {"wayland;xcb", {}};
    return {"xcb", {}};
#else
    return {};
#endif
}

}  // namespace

DisplayCheck::DisplayCheck(const CommandLine& commandLine)
{
    const PlatformSource source = Platforms(commandLine);
    const std::vector<PlatformEntry> entries = PlatformList(source.list);
    QStringList names;
    for (const PlatformEntry& entry : entries)
        names << entry.name;
    platformNames_ = Shown(names.join(", "));
    if (entries.empty()) {
        // Only QT_QPA_PLATFORM gets here: the command line refuses such a -platform itself.
        if (!source.from.isEmpty()) {
            problem_ = "cannot open a display (" + source.from + " '" + Shown(source.list) + "' names no platform)";
            exitCode_ = 1;
        }
        return;
    }
#if TAVIMO_CHECK_DISPLAY_SERVERS
    // Qt tries the entries in turn. Those that cannot start are left out, so that Qt does not
    // warn about each; after the first that surely starts, Qt tries no more.
    QStringList kept;
    QStringList reasons;
    QStringList installed;
    int missing = 0;
    std::size_t i = 0;
    for (; i < entries.size(); ++i) {
        const PlatformEntry& entry = entries[i];
        QString reason;
        if (entry.name == "xcb") {
            const QByteArray display = commandLine.qtDisplay.isEmpty() ? qgetenv("DISPLAY") : commandLine.qtDisplay.toLocal8Bit();
            xcb_connection_t* connection = nullptr;
            reason = OpenXDisplay(display, connection);
            if (connection)
                connection_ = connection; // the loop ends here: never a second one
        } else if (entry.name.startsWith("wayland")) {
            reason = WaylandProblem();
        } else if (entry.name != "offscreen" && entry.name != "minimal") { // those two always start
            // Framebuffers, VNC, other systems' platforms, typos: Qt judges those itself, if it
            // has them at all.
            if (installed.isEmpty())
                installed = InstalledPlatforms(commandLine.qtPlatformPluginPath.isEmpty()
                                                   ? qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")
                                                   : commandLine.qtPlatformPluginPath);
            if (!installed.contains(entry.name)) {
                reasons << "Qt has no platform '" + Shown(entry.name) + "'";
                ++missing;
            } else {
                kept << entry.entry;
            }
            continue;
        }
        if (!reason.isEmpty()) {
            reasons << reason;
            continue;
        }
        break;
    }
    // The one that starts, and the rest as they are.
    for (; i < entries.size(); ++i)
        kept << entries[i].entry;
    if (kept.isEmpty()) {
        exitCode_ = 1;
        if (source.from == "-platform" && missing == static_cast<int>(entries.size())) {
            exitCode_ = 2;
            problem_ = "-platform '" + Shown(source.list) + "': " + reasons.join("; ") + " (it has: " + installed.join(", ")
                       + "); see 'tavimo --help'";
        } else {
            problem_ = "cannot open a display (" + reasons.join("; ") + ")";
        }
        return;
    }
    // The player's own -platform is handed on too: Qt reads only "-platform NAME", while the
    // command line also takes "-platform=NAME" and "--platform NAME", and Qt must start what was checked.
    if (kept.size() != static_cast<qsizetype>(entries.size()) || source.from == "-platform")
        platformsForQt_ = kept.join(';');
#endif
}

DisplayCheck::~DisplayCheck()
{
#if TAVIMO_CHECK_DISPLAY_SERVERS
    if (connection_)
        xcb_disconnect(static_cast<xcb_connection_t*>(connection_));
#endif
}

int DisplayCheck::Refuse() const
{
    Warn((exitCode_ == 2 ? problem_ : problem_ + "; the game needs a graphical desktop session").toStdString());
    return exitCode_;
}

QtArguments::QtArguments(int argc, char** argv, const DisplayCheck& display)
    : platforms_(display.PlatformsForQt().toLocal8Bit()), name_(kApplicationName)
{
    if (argc > 0) {
        values_ = {argv[0], nameOption_, name_.data()};
        values_.insert(values_.end(), argv + 1, argv + argc);
    }
    if (!platforms_.isEmpty()) {
        values_.push_back(option_);
        values_.push_back(platforms_.data());
    }
    count_ = static_cast<int>(values_.size());
    values_.push_back(nullptr);
}

}  // namespace tavimo
