// A clipboard manager for tests, as desktops run one: it owns the
// CLIPBOARD_MANAGER selection and answers a SAVE_TARGETS request by fetching
// the clipboard's text from its owner and owning the clipboard itself.
//
//   lumora-test-clipboard-manager save|multiple|silent|flood
//
//   save       fetches TARGETS, then UTF8_STRING
//   multiple   fetches TARGETS, then UTF8_STRING and text/plain;charset=utf-8
//              in one MULTIPLE request (as GNOME's manager does)
//   silent     never answers
//   flood      never answers, and from then on asks the clipboard's owner
//              for its TARGETS over and over, as fast as the server takes
//              the requests, until it is ended; prints "flooding"
//
// Prints "ready" once it owns CLIPBOARD_MANAGER and "saved <text>" after each
// hand-over; then serves TARGETS and UTF8_STRING of the clipboard.
#include <xcb/xcb.h>

#include <poll.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Deleter for the replies and events that libxcb hands back, which the caller frees with
// std::free.
struct FreeReply
{
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// The one connection and the 1×1 input-only window made in main; every helper below uses both, so
// main sets them before calling any of them.
xcb_connection_t* x = nullptr;
xcb_window_t window = XCB_NONE;

// Makes a round trip to the server for each call; gives XCB_NONE when no reply comes back.
xcb_atom_t atom(const char* name)
{
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_NONE);
}

// Interned on first use and kept, so `x` must already be connected at that point.
const xcb_atom_t& clipboardAtom() { static const xcb_atom_t a = atom("CLIPBOARD"); return a; }

// Waits up to 3 s for an event of the kind (the others are dropped).
Reply<xcb_generic_event_t> waitFor(uint8_t kind)
{
    // The queue is flushed on each pass so that requests written since the last flush reach the
    // server; otherwise the awaited event could never be produced.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (;;) {
        xcb_flush(x);
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            // The high bit of response_type marks events delivered through SendEvent, such as the
            // SelectionNotify an owner sends, so it is masked off before the kind is compared.
            if ((event->response_type & 0x7f) == kind)
                return Reply<xcb_generic_event_t>(event);
            std::free(event);
        }
        // Milliseconds still left before the 3 s deadline; poll sleeps at most that long, then the
        // queue is read again.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(x))
            return nullptr;
        pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
        ::poll(&fd, 1, int(left));
    }
}

// Appending zero bytes to a property of our window still produces a PropertyNotify, whose time
// field is the server's current time. This needs the PROPERTY_CHANGE mask set in main. When no
// event comes within 3 s, it falls back to XCB_CURRENT_TIME.
xcb_timestamp_t serverTime()
{
    const xcb_atom_t property = atom("_LUMORA_TEST_TIME");
    xcb_change_property(x, XCB_PROP_MODE_APPEND, window, property, XCB_ATOM_STRING, 8, 0, nullptr);
    Reply<xcb_generic_event_t> event = waitFor(XCB_PROPERTY_NOTIFY);
    return event ? reinterpret_cast<xcb_property_notify_event_t*>(event.get())->time : XCB_CURRENT_TIME;
}

std::vector<uint8_t> readProperty(xcb_atom_t property)
{
    // delete=1 removes the property once it has been read, so the next fetch into the same
    // property starts empty. The length limit of 1<<20 is counted in 32-bit units. No reply gives
    // an empty vector.
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        x, xcb_get_property(x, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20), nullptr));
    if (!reply)
        return {};
    const auto* data = static_cast<const uint8_t*>(xcb_get_property_value(reply.get()));
    return {data, data + xcb_get_property_value_length(reply.get())};
}

// Converts the clipboard to the target into our property; false when refused.
bool fetch(xcb_atom_t target, xcb_atom_t property, std::vector<uint8_t>& value)
{
    // The owner writes the converted value into `property` on our window and then sends
    // SelectionNotify. A notify with property NONE, or no notify within 3 s, counts as refused.
    xcb_convert_selection(x, window, clipboardAtom(), target, property, XCB_CURRENT_TIME);
    Reply<xcb_generic_event_t> event = waitFor(XCB_SELECTION_NOTIFY);
    if (!event || reinterpret_cast<xcb_selection_notify_event_t*>(event.get())->property == XCB_NONE)
        return false;
    value = readProperty(property);
    return true;
}

bool hasTarget(const std::vector<uint8_t>& targets, xcb_atom_t target)
{
    // TARGETS arrives as 32-bit atoms in the client's byte order, read 4 bytes at a time; trailing
    // bytes that do not fill an atom are ignored.
    for (size_t i = 0; i + 4 <= targets.size(); i += 4) {
        xcb_atom_t a;
        std::memcpy(&a, &targets[i], 4);
        if (a == target)
            return true;
    }
    return false;
}

// Fetches the text from the clipboard's owner; empty when that failed.
bool saveText(bool multiple, std::string& text)
{
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    const xcb_atom_t textPlainUtf8 = atom("text/plain;charset=utf-8");
    const xcb_atom_t first = atom("_LUMORA_TEST_FIRST");
    const xcb_atom_t second = atom("_LUMORA_TEST_SECOND");
    std::vector<uint8_t> targets, value;
    // Nothing is saved unless the owner's TARGETS lists UTF8_STRING.
    if (!fetch(atom("TARGETS"), first, targets) || !hasTarget(targets, utf8))
        return false;
    if (!multiple) {
        if (!fetch(utf8, first, value))
            return false;
        text.assign(value.begin(), value.end());
        return true;
    }
    // MULTIPLE takes (target, property) atom pairs from a property of ours. The owner converts
    // each target into its property and writes the pair list back, so a full answer is 2 pairs × 2
    // atoms × 4 bytes = 16 bytes. Both conversions must give identical bytes for the text to
    // count.
    const std::array<xcb_atom_t, 4> pairs = {utf8, first, textPlainUtf8, second};
    const xcb_atom_t pairsProperty = atom("_LUMORA_TEST_PAIRS");
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, pairsProperty, atom("ATOM_PAIR"), 32, 4, pairs.data());
    std::vector<uint8_t> answered;
    if (!fetch(atom("MULTIPLE"), pairsProperty, answered) || answered.size() != 16)
        return false;
    const std::vector<uint8_t> a = readProperty(first), b = readProperty(second);
    if (a != b)
        return false;
    text.assign(a.begin(), a.end());
    return true;
}

// Sends TARGETS conversions in batches of 64 with one flush per batch. It frees every event
// unread, including the owner's replies, and exits with status 1 once a flush fails or the
// connection breaks.
[[noreturn]] void flood()
{
    const xcb_atom_t targets = atom("TARGETS");
    const xcb_atom_t property = atom("_LUMORA_TEST_FLOOD");
    std::puts("flooding");
    std::fflush(stdout);
    for (;;) {
        for (int i = 0; i < 64; ++i)
            xcb_convert_selection(x, window, clipboardAtom(), targets, property, XCB_CURRENT_TIME);
        if (xcb_flush(x) <= 0)
            std::exit(1);
        while (xcb_generic_event_t* event = xcb_poll_for_event(x))
            std::free(event);
        if (xcb_connection_has_error(x))
            std::exit(1);
    }
}

void answer(const xcb_selection_request_event_t& request, xcb_atom_t property)
{
    // SendEvent with an empty event mask delivers the notify to the client that created the
    // requestor window. Property NONE tells that client the request was refused.
    xcb_selection_notify_event_t notify = {};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(x, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    xcb_flush(x);
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, naming one of the four modes; anything else prints usage and exits
    // with 2.
    const std::string mode = argc == 2 ? argv[1] : "";
    if (mode != "save" && mode != "multiple" && mode != "silent" && mode != "flood") {
        std::fprintf(stderr, "usage: %s save|multiple|silent|flood\n", argv[0]);
        return 2;
    }
    int screenNumber = 0;
    // screenNumber receives the screen named by the display; the root iterator is advanced to it.
    x = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    window = xcb_generate_id(x);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // The window is never mapped; it only owns the selections and receives the PropertyNotify and
    // converted properties that the helpers wait for.
    xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);

    const xcb_atom_t manager = atom("CLIPBOARD_MANAGER");
    const xcb_atom_t saveTargets = atom("SAVE_TARGETS");
    const xcb_atom_t targetsAtom = atom("TARGETS");
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    // Setting the owner gets no reply, so the owner is read back to learn whether the claim took
    // effect.
    xcb_set_selection_owner(x, window, manager, serverTime());
    Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, manager), nullptr));
    if (!owner || owner->owner != window) {
        std::fprintf(stderr, "cannot own CLIPBOARD_MANAGER\n");
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);

    std::string saved;
    // The loop ends only when the connection fails and xcb_wait_for_event gives null.
    while (xcb_generic_event_t* raw = xcb_wait_for_event(x)) {
        Reply<xcb_generic_event_t> event(raw);
        if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST)
            continue;
        const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event.get());
        if (request.selection == manager) {
            // Targets other than SAVE_TARGETS on CLIPBOARD_MANAGER are refused at once.
            if (request.target != saveTargets) {
                answer(request, XCB_NONE);
                continue;
            }
            // In silent mode no notify is sent, so the requestor is left waiting.
            if (mode == "silent")
                continue;
            if (mode == "flood")
                flood();
            std::string text;
            // After a successful fetch this process takes the clipboard itself, so the text stays
            // available once the previous owner goes. The reply to SAVE_TARGETS is sent only after
            // that, with the request's property on success and NONE otherwise.
            const bool done = saveText(mode == "multiple", text);
            if (done) {
                saved = text;
                xcb_set_selection_owner(x, window, clipboardAtom(), serverTime());
                std::printf("saved %s\n", text.c_str());
            } else {
                std::puts("nothing saved");
            }
            std::fflush(stdout);
            answer(request, done ? request.property : xcb_atom_t(XCB_NONE));
        } else if (request.selection == clipboardAtom()) {
            // A requestor may leave the property as NONE; the target atom is then used as the
            // property name.
            const xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
            if (request.target == targetsAtom) {
                // Only TARGETS and UTF8_STRING are offered. `saved` is empty until the first
                // hand-over succeeds.
                const std::array<xcb_atom_t, 2> offered = {targetsAtom, utf8};
                xcb_change_property(x, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32, 2,
                                    offered.data());
                answer(request, property);
            } else if (request.target == utf8) {
                xcb_change_property(x, XCB_PROP_MODE_REPLACE, request.requestor, property, utf8, 8,
                                    uint32_t(saved.size()), saved.data());
                answer(request, property);
            } else {
                answer(request, XCB_NONE);
            }
        }
    }
    return 0;
}
