// The display check before the application object exists: the platforms Qt will try, and the X server's answer.
#include "ui/app/display_check.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#if TAVIMO_CHECK_X_DISPLAY
#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>
#endif

namespace tavimo {

namespace {

#if TAVIMO_CHECK_X_DISPLAY

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The platform plugins Qt tries in turn, chosen as Qt chooses them: QT_QPA_PLATFORM when set;
// else X11, with Wayland first in a Wayland session (but not GNOME's, which Qt runs on X11).
std::vector<std::string> PlatformsToTry(const std::string& platformOption)
{
    std::string names = platformOption.empty() ? Env("QT_QPA_PLATFORM") : platformOption;
    if (names.empty()) {
        names = "xcb";
        const bool gnome = Lower(Env("XDG_CURRENT_DESKTOP")).find("gnome") != std::string::npos
                           || Lower(Env("XDG_SESSION_DESKTOP")).find("gnome") != std::string::npos;
        if (Env("XDG_SESSION_TYPE") == "wayland" && !gnome)
            names = "wayland;xcb";
    }
    std::vector<std::string> platforms;
    std::size_t start = 0;
    while (start <= names.size()) {
        const std::size_t end = std::min(names.find(';', start), names.size());
        std::string entry = names.substr(start, end - start);
        entry = entry.substr(0, entry.find(':')); // "name:arguments"
        if (!entry.empty())
            platforms.push_back(Lower(entry));
        start = end + 1;
    }
    return platforms;
}

// Connects to the X display `name`. A server that refuses gives a reason, which libxcb writes
// straight to standard error: it is caught into `refusal` instead, for the game's own one line.
xcb_connection_t* Connect(const std::string& name, std::string& refusal)
{
    int caught[2];
    const int savedError = dup(STDERR_FILENO);
    if (savedError < 0 || pipe(caught) != 0) {
        if (savedError >= 0)
            close(savedError);
        int screen = 0;
        return xcb_connect(name.c_str(), &screen);
    }
    // A reason is at most 255 bytes: it fits in the pipe, and the write never blocks.
    dup2(caught[1], STDERR_FILENO);
    close(caught[1]);
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(name.c_str(), &screen);
    dup2(savedError, STDERR_FILENO);
    close(savedError);
    fcntl(caught[0], F_SETFL, O_NONBLOCK);
    char buffer[512];
    for (ssize_t n; (n = read(caught[0], buffer, sizeof buffer)) > 0;)
        refusal.append(buffer, static_cast<std::size_t>(n));
    close(caught[0]);
    // One line: the reason's own line breaks and trailing blanks go.
    for (char& c : refusal)
        if (c == '\n' || c == '\r')
            c = ' ';
    refusal.erase(refusal.find_last_not_of(' ') + 1);
    return connection;
}

// Opens the X display in DISPLAY. Returns why it cannot be opened, or empty when `connection`
// now holds it.
std::string OpenXDisplay(const std::string& displayOption, xcb_connection_t*& connection)
{
    const std::string name = displayOption.empty() ? Env("DISPLAY") : displayOption;
    if (name.empty())
        return "DISPLAY is not set";
    std::string refusal;
    xcb_connection_t* opened = Connect(name, refusal);
    const int error = xcb_connection_has_error(opened);
    if (error == 0) {
        connection = opened;
        return {};
    }
    xcb_disconnect(opened);
    switch (error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "DISPLAY '" + name + "' is not a display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "the X display '" + name + "' has no such screen";
    default:
        if (!refusal.empty())
            return "the X display '" + name + "' refuses the connection: " + refusal;
        return "the X display '" + name + "' does not answer";
    }
}

#endif

}  // namespace

DisplayCheck::DisplayCheck(const std::string& platform, const std::string& display)
{
#if TAVIMO_CHECK_X_DISPLAY
    const std::vector<std::string> platforms = PlatformsToTry(platform);
    if (platforms.empty() || std::any_of(platforms.begin(), platforms.end(), [](const std::string& p) { return p != "xcb"; }))
        return;
    xcb_connection_t* connection = nullptr;
    const std::string problem = OpenXDisplay(display, connection);
    connection_ = connection;
    if (!problem.empty())
        problem_ = "cannot open a display (" + problem + ")";
#endif
}

DisplayCheck::~DisplayCheck()
{
#if TAVIMO_CHECK_X_DISPLAY
    if (connection_)
        xcb_disconnect(static_cast<xcb_connection_t*>(connection_));
#endif
}

}  // namespace tavimo
