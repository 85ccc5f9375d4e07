// Launches a program under X and reports when its window (found by title) is mapped, and
// its resident memory some seconds after launch. Prints "key=value" lines for scripts.
//
//   launch_probe TITLE RSS_AFTER_SECONDS PROGRAM [ARGS...]
//
// Prints shown_ms (launch to the window being mapped), rss_kib (VmRSS at the given time
// after launch) and pid, then exits and leaves the program running for the caller.
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::string Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    const auto cookie = xcb_get_property(c, 0, w, property, type, 0, 256);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

long RssKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// CPU time the program's threads have used so far, in milliseconds (the scheduler's
// nanosecond account): unlike the wall-clock figure it hardly moves when other programs
// compete for the processor.
double CpuMs(pid_t pid)
{
    double ns = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu)
            ns += onCpu;
    }
    return ns / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TITLE RSS_AFTER_SECONDS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    const double rssAfter = std::atof(argv[2]);

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "launch_probe: cannot connect to the X server\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t netName = Atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    xcb_flush(c);

    const Clock::time_point t0 = Clock::now();
    // The program's own output would hold the caller's pipe open after we exit.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[3], &quiet, nullptr, argv + 3, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::fprintf(stderr, "launch_probe: cannot start %s\n", argv[3]);
        return 2;
    }

    long shownMs = -1;
    double cpuMs = -1;
    // A program that never shows its window must not hold the caller forever.
    const Clock::time_point giveUp = t0 + std::chrono::seconds(30);
    while (shownMs < 0) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now()).count();
            if (xcb_connection_has_error(c) || left <= 0)
                break;
            pollfd ready{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&ready, 1, static_cast<int>(left));
            continue;
        }
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            const Clock::time_point seen = Clock::now();
            std::string name = Property(c, map->window, netName, utf8);
            if (name.empty())
                name = Property(c, map->window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
            if (name == title) {
                shownMs = std::chrono::duration_cast<std::chrono::milliseconds>(seen - t0).count();
                cpuMs = CpuMs(pid);
            }
        }
        std::free(event);
    }
    xcb_disconnect(c);
    if (shownMs < 0) {
        kill(pid, SIGTERM);
        std::fprintf(stderr, "launch_probe: no window named %s appeared\n", title.c_str());
        return 1;
    }
    std::this_thread::sleep_until(t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(rssAfter)));
    std::printf("shown_ms=%ld\ncpu_ms=%.1f\nrss_kib=%ld\npid=%d\n", shownMs, cpuMs, RssKib(pid), static_cast<int>(pid));
    return 0;
}
