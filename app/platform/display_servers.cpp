// Asking the X server and the Wayland compositor whether they answer, before Qt does.
#include "app/platform/display_servers.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "desktop/command_line.h"

namespace tavimo {

namespace {

// An environment value, and how an error line shows it (quoted, escaped, cut).
QString Env(const char* name)
{
    return QString::fromLocal8Bit(std::getenv(name));
}

QString Quoted(const QString& text)
{
    return "'" + Shown(text) + "'";
}

// Connects to the X display `name`. A server that refuses gives a reason, which libxcb writes
// straight to standard error: it is caught into `refusal` instead, for the game's own one line.
xcb_connection_t* Connect(const QByteArray& name, QByteArray& refusal)
{
    int caught[2];
    const int savedError = dup(STDERR_FILENO);
    if (savedError < 0 || pipe(caught) != 0) {
        if (savedError >= 0)
            close(savedError);
        int screen = 0;
        return xcb_connect(name.constData(), &screen);
    }
    // A reason is at most 255 bytes: it fits in the pipe, and the write never blocks.
    dup2(caught[1], STDERR_FILENO);
    close(caught[1]);
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(name.constData(), &screen);
    dup2(savedError, STDERR_FILENO);
    close(savedError);
    fcntl(caught[0], F_SETFL, O_NONBLOCK);
    char buffer[512];
    for (ssize_t n; (n = read(caught[0], buffer, sizeof buffer)) > 0;)
        refusal.append(buffer, n);
    close(caught[0]);
    return connection;
}

// Whether a compositor listens on the socket at `path`.
bool Answers(const QByteArray& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}

}  // namespace

QString OpenXDisplay(const QByteArray& displayName, xcb_connection_t*& connection)
{
    if (displayName.isEmpty())
        return "DISPLAY is not set";
    const QString name = QString::fromLocal8Bit(displayName);
    QByteArray refusal;
    xcb_connection_t* opened = Connect(displayName, refusal);
    const int error = xcb_connection_has_error(opened);
    if (error == 0) {
        connection = opened;
        return {};
    }
    xcb_disconnect(opened);
    switch (error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "DISPLAY " + Quoted(name) + " is not a display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "the X display " + Quoted(name) + " has no such screen";
    default: {
        // The server's own words: one line, escaped; at most 255 bytes, so never cut.
        const QString reason = QString::fromLocal8Bit(refusal).replace('\n', ' ').replace('\r', ' ').trimmed();
        if (!reason.isEmpty())
            return "the X display " + Quoted(name) + " refuses the connection: " + Shown(reason, 255);
        return "the X display " + Quoted(name) + " does not answer";
    }
    }
}

QString WaylandProblem()
{
    // A compositor that starts the program may hand it a connected socket instead.
    if (const char* socketFd = std::getenv("WAYLAND_SOCKET")) {
        char* end = nullptr;
        errno = 0;
        const long fd = std::strtol(socketFd, &end, 10);
        if (errno != 0 || end == socketFd || *end != '\0' || fd < 0 || fd > INT32_MAX
            || (fcntl(static_cast<int>(fd), F_GETFD) == -1 && errno == EBADF))
            return "WAYLAND_SOCKET " + Quoted(Env("WAYLAND_SOCKET")) + " is no open file";
        return {};
    }
    const char* display = std::getenv("WAYLAND_DISPLAY");
    QByteArray path = display ? QByteArray(display) : QByteArray("wayland-0");
    if (!path.startsWith('/')) {
        const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
        if (runtimeDir.isEmpty())
            return "no Wayland compositor: XDG_RUNTIME_DIR is not set";
        if (!runtimeDir.startsWith('/'))
            return "no Wayland compositor: XDG_RUNTIME_DIR " + Quoted(Env("XDG_RUNTIME_DIR")) + " is not an absolute path";
        path = runtimeDir + '/' + path;
    }
    const QString shownPath = Quoted(QString::fromLocal8Bit(path));
    if (static_cast<std::size_t>(path.size()) >= sizeof(sockaddr_un::sun_path) || path.contains('\0'))
        return "no Wayland compositor: the socket path " + shownPath + " is too long";
    if (!Answers(path))
        return "no Wayland compositor answers at " + shownPath;
    return {};
}

}  // namespace tavimo
