// Whether the display servers Qt's platforms connect to answer: the X server, the Wayland compositor.
#pragma once
#include <QByteArray>
#include <QString>

#include <xcb/xcb.h>

namespace tavimo {

// Opens the X display `name` (DISPLAY, or Qt's -display). Returns why it cannot be opened, or
// empty when `connection` now holds it (the caller disconnects it).
QString OpenXDisplay(const QByteArray& name, xcb_connection_t*& connection);

// Whether a Wayland compositor answers where Qt's Wayland platform (through libwayland) looks:
// the open file WAYLAND_SOCKET, else the socket WAYLAND_DISPLAY (default "wayland-0") in
// XDG_RUNTIME_DIR, or WAYLAND_DISPLAY itself when it is an absolute path. Returns why not, or
// empty when one answers.
QString WaylandProblem();

}  // namespace tavimo
