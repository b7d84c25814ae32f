#include "clipboardhandover.h"

#include <QClipboard>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <poll.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

// Last, for its many short macros; for DisplayString alone (nothing of Xlib
// is linked).
#include <X11/Xlib.h>

namespace lumora {

namespace {

struct FreeReply
{
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

using Clock = std::chrono::steady_clock;

enum Atom {
    Clipboard,
    ClipboardManager,
    SaveTargets,
    Targets,
    Multiple,
    Timestamp,
    Utf8String,
    TextPlainUtf8,
    TextPlain,
    HandOverProperty, // on our own window: the time stamp and the manager's answer
    AtomCount
};
constexpr std::array<const char*, AtomCount> kAtomNames = {
    "CLIPBOARD", "CLIPBOARD_MANAGER", "SAVE_TARGETS", "TARGETS", "MULTIPLE", "TIMESTAMP",
    "UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "_LUMORA_CLIPBOARD_HANDOVER"};

// True when the window was made by the given client: every resource id of a
// client carries that client's base.
bool madeBy(xcb_connection_t* client, xcb_window_t window)
{
    const xcb_setup_t* setup = xcb_get_setup(client);
    return window != XCB_NONE && (window & ~setup->resource_id_mask) == setup->resource_id_base;
}

// One hand-over on a connection of its own.
class HandOver
{
public:
    HandOver(xcb_connection_t* x, int screenNumber, Clock::time_point deadline);
    ~HandOver() { xcb_disconnect(m_x); }
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;

    bool ready() const { return m_window != XCB_NONE; }
    xcb_window_t selectionOwner(Atom selection);
    // Takes the clipboard over from `previousOwner` with the text, asks the
    // manager to save it and serves the manager until it answers.
    void run(xcb_window_t previousOwner, const QByteArray& text);

private:
    Reply<xcb_generic_event_t> nextEvent();
    bool fetchServerTime();
    bool takeClipboard(xcb_window_t previousOwner);
    void serve(const xcb_selection_request_event_t& request);
    bool convert(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property);
    bool convertMultiple(xcb_window_t requestor, xcb_atom_t property);
    bool isText(xcb_atom_t target) const;

    xcb_connection_t* m_x;
    Clock::time_point m_deadline;
    std::array<xcb_atom_t, AtomCount> m_atoms = {};
    xcb_window_t m_window = XCB_NONE;
    xcb_timestamp_t m_time = XCB_CURRENT_TIME;
    bool m_owned = false;
    QByteArray m_text;
};

HandOver::HandOver(xcb_connection_t* x, int screenNumber, Clock::time_point deadline)
    : m_x(x), m_deadline(deadline)
{
    if (xcb_connection_has_error(m_x))
        return;
    std::array<xcb_intern_atom_cookie_t, AtomCount> cookies;
    for (int i = 0; i < AtomCount; ++i)
        cookies[i] = xcb_intern_atom(m_x, 0, uint16_t(std::char_traits<char>::length(kAtomNames[i])), kAtomNames[i]);
    for (int i = 0; i < AtomCount; ++i) {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_x, cookies[i], nullptr));
        if (!reply)
            return;
        m_atoms[i] = reply->atom;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_x));
    for (int i = 0; i < screenNumber && screens.rem > 1; ++i)
        xcb_screen_next(&screens);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    const xcb_window_t window = xcb_generate_id(m_x);
    xcb_create_window(m_x, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    m_window = window;
}

xcb_window_t HandOver::selectionOwner(Atom selection)
{
    Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(m_x, xcb_get_selection_owner(m_x, m_atoms[selection]), nullptr));
    return reply ? reply->owner : xcb_window_t(XCB_NONE);
}

// The next event, or nothing once the deadline has passed or the connection
// broke. The deadline comes first: any client may keep sending events to our
// window (it owns the clipboard, so anyone can find it), and the queue may
// never run dry.
Reply<xcb_generic_event_t> HandOver::nextEvent()
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now()).count();
        if (left <= 0)
            return nullptr;
        if (xcb_generic_event_t* event = xcb_poll_for_event(m_x))
            return Reply<xcb_generic_event_t>(event);
        if (xcb_flush(m_x) <= 0 || xcb_connection_has_error(m_x))
            return nullptr;
        pollfd connection{xcb_get_file_descriptor(m_x), POLLIN, 0};
        ::poll(&connection, 1, int(left));
    }
}

// A time stamp from the server: the time of an empty change to our own window.
bool HandOver::fetchServerTime()
{
    xcb_change_property(m_x, XCB_PROP_MODE_APPEND, m_window, m_atoms[HandOverProperty], XCB_ATOM_STRING, 8, 0, nullptr);
    while (Reply<xcb_generic_event_t> event = nextEvent()) {
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            continue;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        if (notify->window == m_window) {
            m_time = notify->time;
            return true;
        }
    }
    return false;
}

// With the server grabbed nobody can copy between the check and the take-over.
bool HandOver::takeClipboard(xcb_window_t previousOwner)
{
    xcb_grab_server(m_x);
    const bool unchanged = selectionOwner(Clipboard) == previousOwner;
    if (unchanged)
        xcb_set_selection_owner(m_x, m_window, m_atoms[Clipboard], m_time);
    xcb_ungrab_server(m_x);
    m_owned = unchanged && selectionOwner(Clipboard) == m_window;
    return m_owned;
}

void HandOver::run(xcb_window_t previousOwner, const QByteArray& text)
{
    m_text = text;
    if (!fetchServerTime() || !takeClipboard(previousOwner))
        return;
    // An absent property asks the manager to save every target we offer.
    xcb_delete_property(m_x, m_window, m_atoms[HandOverProperty]);
    xcb_convert_selection(m_x, m_window, m_atoms[ClipboardManager], m_atoms[SaveTargets], m_atoms[HandOverProperty],
                          m_time);
    while (Reply<xcb_generic_event_t> event = nextEvent()) {
        switch (event->response_type & 0x7f) {
        case XCB_SELECTION_REQUEST:
            serve(*reinterpret_cast<const xcb_selection_request_event_t*>(event.get()));
            break;
        case XCB_SELECTION_CLEAR:
            if (reinterpret_cast<const xcb_selection_clear_event_t*>(event.get())->selection == m_atoms[Clipboard])
                m_owned = false;
            break;
        case XCB_SELECTION_NOTIFY: {
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
            if (notify->requestor == m_window && notify->selection == m_atoms[ClipboardManager])
                return; // saved, or refused: either way the manager is done with us
            break;
        }
        default:
            break;
        }
    }
}

void HandOver::serve(const xcb_selection_request_event_t& request)
{
    // Clients older than ICCCM 2 name no property: the target stands for it.
    const xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
    const bool converted = m_owned && request.owner == m_window && request.selection == m_atoms[Clipboard]
                           && (request.target == m_atoms[Multiple] ? convertMultiple(request.requestor, property)
                                                                   : convert(request.requestor, request.target, property));
    xcb_selection_notify_event_t notify = {};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = converted ? property : xcb_atom_t(XCB_NONE);
    xcb_send_event(m_x, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    xcb_flush(m_x);
}

bool HandOver::isText(xcb_atom_t target) const
{
    return target == m_atoms[Utf8String] || target == m_atoms[TextPlainUtf8] || target == m_atoms[TextPlain];
}

bool HandOver::convert(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property)
{
    if (target == m_atoms[Targets]) {
        const std::array<xcb_atom_t, 6> targets = {m_atoms[Targets],    m_atoms[Multiple],      m_atoms[Timestamp],
                                                   m_atoms[Utf8String], m_atoms[TextPlainUtf8], m_atoms[TextPlain]};
        xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32, targets.size(),
                            targets.data());
        return true;
    }
    if (target == m_atoms[Timestamp]) {
        xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_INTEGER, 32, 1, &m_time);
        return true;
    }
    if (isText(target)) {
        // A text too long for one request would need the INCR protocol; the
        // program's texts are addresses and chat words, far below the limit.
        const uint64_t limit = uint64_t(xcb_get_maximum_request_length(m_x)) * 4 - sizeof(xcb_change_property_request_t);
        if (uint64_t(m_text.size()) > limit)
            return false;
        xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, requestor, property, target, 8, uint32_t(m_text.size()),
                            m_text.constData());
        return true;
    }
    return false;
}

// MULTIPLE: the requestor's property holds pairs of target and property; a
// target that cannot be converted gets None as its property.
bool HandOver::convertMultiple(xcb_window_t requestor, xcb_atom_t property)
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_x, xcb_get_property(m_x, 0, requestor, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
    if (!reply || reply->format != 32)
        return false;
    const int count = xcb_get_property_value_length(reply.get()) / 4 & ~1;
    auto* pairs = static_cast<xcb_atom_t*>(xcb_get_property_value(reply.get()));
    for (int i = 0; i < count; i += 2) {
        if (pairs[i] == m_atoms[Multiple] || pairs[i + 1] == XCB_NONE || !convert(requestor, pairs[i], pairs[i + 1]))
            pairs[i + 1] = XCB_NONE;
    }
    xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, requestor, property, reply->type, 32, uint32_t(count), pairs);
    return true;
}

} // namespace

void HandOverClipboard(std::chrono::milliseconds limit)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    // The display that the program's own connection went to: the one of
    // "-display" on the command line, or DISPLAY as it was when Qt started.
    // Qt opens it through Xlib, which keeps the name. Without it (a Qt built
    // without Xlib), no hand-over: DISPLAY may name another display, whose
    // clipboard is none of the program's business.
    const char* display = x11->display() ? DisplayString(x11->display()) : nullptr;
    if (!display || !*display)
        return;
    const Clock::time_point deadline = Clock::now() + limit;
    int screenNumber = 0;
    HandOver handOver(xcb_connect(display, &screenNumber), screenNumber, deadline);
    if (!handOver.ready() || handOver.selectionOwner(ClipboardManager) == XCB_NONE)
        return;
    // Only what the program itself put there; Qt answers from its own copy.
    const xcb_window_t owner = handOver.selectionOwner(Clipboard);
    if (!madeBy(x11->connection(), owner))
        return;
    handOver.run(owner, QGuiApplication::clipboard()->text(QClipboard::Clipboard).toUtf8());
}

} // namespace lumora
