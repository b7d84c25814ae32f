// Starts a program on the X display and measures, from outside the process:
// the time from its start until its first top-level window is mapped, and its
// peak resident memory once it has settled after that.
//
//   lumora-start-meter [--settle-ms N] [--timeout-ms N] -- <program> [<arg>...]
//
// Prints "<start-up ms> <peak resident KiB>", then ends the program with
// SIGTERM. Exits non-zero when no window shows within the time-out.

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

// Subscribes to the root window's map notifications before spawning the program, then polls the X
// connection until a window mapped on the root carries the child's _NET_WM_PID, either itself or
// up to two levels down. Both the child exiting and the deadline end the wait early. The X
// connection is closed before the settle sleep; after it, VmHWM is read from /proc and endChild
// stops the child. Every XCB reply is held in an XcbReply, so it is freed on each return path.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// XCB hands out replies allocated with malloc, and the caller must release them with free.
struct FreeDeleter
{
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

// Passing 0 for only_if_exists creates the atom if the server lacks it. A missing reply gives
// XCB_ATOM_NONE, which no window's property will match.
xcb_atom_t internAtom(xcb_connection_t* x, const char* name)
{
    XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Asks for one 32-bit CARDINAL; a value length of exactly 4 bytes means that single value came
// back. Otherwise it searches the children depth levels down: with depth 2, a frame's children and
// their children are checked.
bool ownedBy(xcb_connection_t* x, xcb_window_t window, xcb_atom_t pidAtom, pid_t pid, int depth)
{
    XcbReply<xcb_get_property_reply_t> prop(xcb_get_property_reply(
        x, xcb_get_property(x, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (prop && xcb_get_property_value_length(prop.get()) == 4
        && *static_cast<uint32_t*>(xcb_get_property_value(prop.get())) == static_cast<uint32_t>(pid))
        return true;
    if (depth == 0)
        return false;
    // A window manager maps its frame; the program's window is inside it.
    XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(x, xcb_query_tree(x, window), nullptr));
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        if (ownedBy(x, children[i], pidAtom, pid, depth - 1))
            return true;
    return false;
}

// VmHWM is the high-water mark of resident memory, in KiB. The result is -1 when the status file
// cannot be read or lacks that line.
long peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Polls 50 times at 100 ms, about 5 s in all, before SIGKILL. The final blocking waitpid reaps the
// child either way.
void endChild(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

int usage(const char* self)
{
    std::fprintf(stderr, "usage: %s [--settle-ms N] [--timeout-ms N] -- <program> [<arg>...]\n", self);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    int settleMs = 1000;
    int timeoutMs = 30000;
    int first = 1;
    // Options must come before "--", and each needs a value, so an option given as the last
    // argument is a usage error. The loop leaves first at the program's name.
    for (; first < argc; ++first) {
        if (std::strcmp(argv[first], "--") == 0) {
            ++first;
            break;
        }
        if (first + 1 >= argc)
            return usage(argv[0]);
        if (std::strcmp(argv[first], "--settle-ms") == 0)
            settleMs = std::atoi(argv[++first]);
        else if (std::strcmp(argv[first], "--timeout-ms") == 0)
            timeoutMs = std::atoi(argv[++first]);
        else
            return usage(argv[0]);
    }
    // Reached when there is no "--", or nothing follows it.
    if (first >= argc)
        return usage(argv[0]);

    int screenNumber = 0;
    xcb_connection_t* x = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    // xcb_connect set screenNumber from the display name; step the roots iterator to that screen.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t pidAtom = internAtom(x, "_NET_WM_PID");

    // Listen for maps on the root before the program starts, so none is missed.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    // This round trip makes sure the server has applied the event mask before the child can map
    // anything.
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    // argv + first is null-terminated because argv[argc] is null, and the child inherits this
    // process's environment.
    if (posix_spawnp(&pid, argv[first], nullptr, nullptr, argv + first, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[first]);
        return 1;
    }

    const Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs);
    pollfd connection{xcb_get_file_descriptor(x), POLLIN, 0};
    bool mapped = false;
    Clock::time_point mappedAt;
    while (!mapped && Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            // The high bit of response_type marks events sent with SendEvent; masking it off
            // matches those maps too.
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && !mapped) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                // The time is taken before ownedBy's round trips, so their latency is not counted
                // as start-up.
                const Clock::time_point at = Clock::now();
                if (!map->override_redirect && ownedBy(x, map->window, pidAtom, pid, 2)) {
                    mapped = true;
                    mappedAt = at;
                }
            }
            std::free(event);
        }
        // A child that has exited will map nothing, so stop instead of waiting out the time-out.
        if (mapped || waitpid(pid, nullptr, WNOHANG) == pid)
            break;
        // Waits at most 20 ms for the connection to have data, so new events are read promptly
        // while the deadline and the child are still rechecked.
        poll(&connection, 1, 20);
    }
    xcb_disconnect(x);
    if (!mapped) {
        std::fprintf(stderr, "no window of %s was mapped\n", argv[first]);
        endChild(pid);
        return 1;
    }

    // Since VmHWM only grows, the peak includes whatever the program allocates while settling.
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long peak = peakResidentKiB(pid);
    endChild(pid);
    const double ms = std::chrono::duration<double, std::milli>(mappedAt - start).count();
    std::printf("%.1f %ld\n", ms, peak);
    return 0;
}
