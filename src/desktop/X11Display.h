#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

// The X11 display the app's windows are on, through Qt's own connection: which window has the
// keyboard, what class it is, giving it the focus back, and typing keys into it (XTest).
class X11Display {
public:
    using Window = std::uint32_t;
    using KeySym = std::uint32_t;

    struct WindowClass {
        QString instanceName;
        QString className;
    };

    // The app's display; nothing when the app is not on X11 (Wayland, offscreen).
    static std::optional<X11Display> ofApplication();

    // The window the window manager says is active; without a window manager, the top-level
    // window holding the input focus. 0 when there is none.
    Window activeWindow() const;
    // WM_CLASS of the window, or of the nearest window above it that has one.
    WindowClass windowClass(Window window) const;
    // Asks the window manager to activate the window (as a pager would); without one, gives it
    // the input focus directly.
    void activate(Window window) const;
    // Whether the window is the active one, or holds the input focus itself or in a child.
    bool hasFocus(Window window) const;
    // Presses the keys in order and releases them in reverse order, as if typed on the keyboard.
    // False when a key is on no key of the keyboard map, or XTest is missing.
    bool typeChord(const QList<KeySym> &keys) const;

    // The atom of that name, made when the display has none yet.
    std::uint32_t internAtom(const char *name) const;

private:
    X11Display(xcb_connection_t *connection, Window root);
    bool hasWindowManager() const;
    Window parentOf(Window window) const;
    Window topLevelOf(Window window) const;

    xcb_connection_t *m_connection;
    Window m_root;
};
