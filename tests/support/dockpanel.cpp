// A desktop panel for tests, as desktops run one: a dock window along the
// top or the bottom edge of the screen that reserves its strip, so that the
// window manager takes it out of the screen's available area.
//
//   lumora-test-dock-panel top|bottom <thickness> [<first x> <last x>]
//
// The panel spans the root window's width, or the columns from <first x> to
// <last x> (a panel on one monitor). Prints "ready" once it is mapped, then
// stays until it is ended.
#include <xcb/xcb.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct FreeReply
{
    void operator()(void* p) const { std::free(p); }
};

xcb_atom_t atom(xcb_connection_t* x, const char* name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_NONE);
}

int usage()
{
    std::fprintf(stderr, "usage: lumora-test-dock-panel top|bottom <thickness> [<first x> <last x>]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3 && argc != 5)
        return usage();
    const std::string edge = argv[1];
    if (edge != "top" && edge != "bottom")
        return usage();
    const int thickness = std::atoi(argv[2]);
    if (thickness <= 0)
        return usage();

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "lumora-test-dock-panel: cannot open the display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const int firstX = argc == 5 ? std::atoi(argv[3]) : 0;
    const int lastX = argc == 5 ? std::atoi(argv[4]) : screen->width_in_pixels - 1;
    if (lastX < firstX)
        return usage();
    const bool top = edge == "top";
    const int y = top ? 0 : screen->height_in_pixels - thickness;

    const xcb_window_t window = xcb_generate_id(x);
    const uint32_t values[] = {screen->black_pixel};
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, int16_t(firstX), int16_t(y),
                      uint16_t(lastX - firstX + 1), uint16_t(thickness), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL, values);

    const xcb_atom_t dock = atom(x, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, atom(x, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                        &dock);
    // left, right, top, bottom, then the start and end of each strip.
    std::array<uint32_t, 12> partial{};
    partial[top ? 2 : 3] = uint32_t(thickness);
    partial[top ? 8 : 10] = uint32_t(firstX);
    partial[top ? 9 : 11] = uint32_t(lastX);
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, atom(x, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32,
                        uint32_t(partial.size()), partial.data());
    // Older window managers read only the plain strut.
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, atom(x, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4,
                        partial.data());
    const char name[] = "lumora-test-dock-panel";
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(std::strlen(name)), name);

    xcb_map_window(x, window);
    xcb_flush(x);
    // The map reached the server once a round trip has come back.
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    std::printf("ready\n");
    std::fflush(stdout);

    while (xcb_generic_event_t* event = xcb_wait_for_event(x))
        std::free(event);
    xcb_disconnect(x);
    return 0;
}
