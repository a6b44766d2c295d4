#pragma once
// A second X client beside the app under test: its own connection to the same display, which
// presses keys through XTest as a keyboard would and holds key grabs as another program would.

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

class X11TestClient {
public:
    static constexpr xcb_keysym_t shiftKey = 0xffe1;
    static constexpr xcb_keysym_t controlKey = 0xffe3;
    static constexpr xcb_keysym_t altKey = 0xffe9;
    static constexpr xcb_keysym_t superKey = 0xffeb;
    static constexpr xcb_keysym_t numLockKey = 0xff7f;

    X11TestClient()
        : m_connection(xcb_connect(nullptr, nullptr))
        , m_symbols(xcb_key_symbols_alloc(m_connection))
        , m_root(xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root)
    {
    }
    ~X11TestClient()
    {
        xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_connection);
    }
    X11TestClient(const X11TestClient &) = delete;
    X11TestClient &operator=(const X11TestClient &) = delete;

    bool connected() const { return xcb_connection_has_error(m_connection) == 0; }

    xcb_keycode_t keycode(xcb_keysym_t keysym) const
    {
        xcb_keycode_t *codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
        const xcb_keycode_t code = codes ? codes[0] : 0;
        std::free(codes); // NOLINT(cppcoreguidelines-no-malloc): xcb allocates with malloc
        return code;
    }

    // Presses the keys in order and lets them go in the opposite order, then waits until the
    // server has taken every event.
    void press(std::initializer_list<xcb_keysym_t> keys)
    {
        std::vector<xcb_keycode_t> codes;
        for (const xcb_keysym_t key : keys)
            codes.push_back(keycode(key));
        for (const xcb_keycode_t code : codes)
            xcb_test_fake_input(m_connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, *code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        sync();
    }

    // Grabs the key with the modifier mask (XCB_MOD_MASK_*) on the root window, as a program
    // holding its own shortcut does; false when another client holds it already.
    bool grab(xcb_keysym_t key, std::uint16_t modifiers)
    {
        xcb_generic_error_t *error
            = xcb_request_check(m_connection,
                                xcb_grab_key_checked(m_connection, 1, m_root, modifiers, keycode(key),
                                                     XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        const bool grabbed = error == nullptr;
        std::free(error); // NOLINT(cppcoreguidelines-no-malloc): xcb allocates with malloc
        return grabbed;
    }
    void ungrab(xcb_keysym_t key, std::uint16_t modifiers)
    {
        xcb_ungrab_key(m_connection, keycode(key), m_root, modifiers);
        sync();
    }

private:
    void sync()
    {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection),
                                            nullptr)); // NOLINT(cppcoreguidelines-no-malloc)
    }

    xcb_connection_t *m_connection;
    xcb_key_symbols_t *m_symbols;
    xcb_window_t m_root;
};
