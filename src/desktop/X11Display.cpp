#include "X11Display.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Frees what xcb hands out with malloc.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> owned(T *reply)
{
    return Reply<T>(reply, &std::free);
}

} // namespace

X11Display::X11Display(xcb_connection_t *connection, Window root)
    : m_connection(connection)
    , m_root(root)
{
}

std::optional<X11Display> X11Display::ofApplication()
{
    auto *app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!app || !app->connection())
        return std::nullopt;
    xcb_connection_t *connection = app->connection();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return std::nullopt;
    return X11Display(connection, screen->root);
}

std::uint32_t X11Display::internAtom(const char *name) const
{
    auto reply = owned(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : std::uint32_t(XCB_ATOM_NONE);
}

bool X11Display::hasWindowManager() const
{
    auto reply = owned(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, m_root, internAtom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    return reply && xcb_get_property_value_length(reply.get()) >= 4;
}

X11Display::Window X11Display::parentOf(Window window) const
{
    auto tree = owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    return tree ? tree->parent : Window(XCB_WINDOW_NONE);
}

X11Display::Window X11Display::topLevelOf(Window window) const
{
    // A few levels at most: the client window and what a toolkit puts inside it.
    for (int depth = 0; depth < 64 && window != XCB_WINDOW_NONE && window != m_root; ++depth) {
        const Window parent = parentOf(window);
        if (parent == m_root || parent == XCB_WINDOW_NONE)
            return window;
        window = parent;
    }
    return XCB_WINDOW_NONE;
}

X11Display::Window X11Display::activeWindow() const
{
    if (hasWindowManager()) {
        auto reply = owned(xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, m_root, internAtom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1),
            nullptr));
        if (reply && xcb_get_property_value_length(reply.get()) >= 4) {
            const Window active = *static_cast<const Window *>(xcb_get_property_value(reply.get()));
            if (active != XCB_WINDOW_NONE)
                return active;
        }
    }
    auto focus = owned(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    if (!focus || focus->focus == XCB_WINDOW_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return XCB_WINDOW_NONE;
    return topLevelOf(focus->focus);
}

X11Display::WindowClass X11Display::windowClass(Window window) const
{
    for (int depth = 0; depth < 64 && window != XCB_WINDOW_NONE; ++depth) {
        auto reply = owned(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
            nullptr));
        const int length = reply ? xcb_get_property_value_length(reply.get()) : 0;
        if (length > 0) {
            // Two strings, each ended by a zero byte: the instance name, then the class name.
            const auto *bytes = static_cast<const char *>(xcb_get_property_value(reply.get()));
            const QByteArray value(bytes, length);
            const QList<QByteArray> parts = value.split('\0');
            WindowClass found;
            found.instanceName = QString::fromLocal8Bit(parts.value(0));
            found.className = QString::fromLocal8Bit(parts.value(1));
            return found;
        }
        if (window == m_root)
            break;
        window = parentOf(window);
    }
    return {};
}

void X11Display::activate(Window window) const
{
    if (window == XCB_WINDOW_NONE)
        return;
    if (hasWindowManager()) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = internAtom("_NET_ACTIVE_WINDOW");
        event.data.data32[0] = 2; // the request comes from a pager: the user asked for it
        event.data.data32[1] = XCB_CURRENT_TIME;
        event.data.data32[2] = XCB_WINDOW_NONE;
        xcb_send_event(m_connection, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
    } else {
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    }
    xcb_flush(m_connection);
}

bool X11Display::hasFocus(Window window) const
{
    if (window == XCB_WINDOW_NONE)
        return false;
    auto focus = owned(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    if (!focus)
        return false;
    for (Window inside = focus->focus; inside != XCB_WINDOW_NONE && inside != m_root; inside = parentOf(inside)) {
        if (inside == window)
            return true;
    }
    // A window manager may keep the focus on its frame while the client is active; the client
    // receives the keys then all the same.
    return hasWindowManager() && activeWindow() == window && focus->focus != XCB_WINDOW_NONE
        && topLevelOf(focus->focus) == topLevelOf(window);
}

bool X11Display::typeChord(const QList<KeySym> &keys) const
{
    const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(m_connection, &xcb_test_id);
    if (!xtest || !xtest->present)
        return false;
    std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(xcb_key_symbols_alloc(m_connection),
                                                                                &xcb_key_symbols_free);
    if (!symbols)
        return false;
    QList<xcb_keycode_t> codes;
    for (const KeySym key : keys) {
        auto found = owned(xcb_key_symbols_get_keycode(symbols.get(), key));
        if (!found || *found == XCB_NO_SYMBOL)
            return false;
        codes.append(*found);
    }
    for (const xcb_keycode_t code : codes)
        xcb_test_fake_input(m_connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    for (auto code = codes.crbegin(); code != codes.crend(); ++code)
        xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, *code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_flush(m_connection);
    return true;
}
