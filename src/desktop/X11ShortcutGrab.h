#pragma once

#include "GlobalShortcutBackend.h"

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdint>
#include <vector>

// The combination grabbed for the whole display on X11: a passive key grab on every root window,
// once for each state of the lock keys (Num Lock, Caps Lock, Scroll Lock) so that they do not stop
// it. A grab another client already holds fails with BadAccess, reported as Taken. The key presses
// arrive on the application's own X connection, read here before Qt sees them.
class X11ShortcutGrab : public GlobalShortcutBackend, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // `connection` is the application's (Qt's) connection to the X server; it must outlive this.
    explicit X11ShortcutGrab(xcb_connection_t *connection, QObject *parent = nullptr);
    ~X11ShortcutGrab() override;
    X11ShortcutGrab(const X11ShortcutGrab &) = delete;
    X11ShortcutGrab &operator=(const X11ShortcutGrab &) = delete;

    void hold(const QKeySequence &combination) override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    struct Modifiers {
        std::uint16_t alt = 0;
        std::uint16_t super = 0;
        std::uint16_t numLock = 0;
        std::uint16_t scrollLock = 0;
    };

    Modifiers readModifiers() const;
    // Grabs m_combination; the outcome for the settings.
    CheckSelectionShortcut::State grab();
    void ungrab();
    std::vector<std::uint16_t> lockVariants() const;

    xcb_connection_t *m_connection;
    xcb_key_symbols_t *m_symbols;
    std::vector<xcb_window_t> m_roots;
    QKeySequence m_combination;
    Modifiers m_modifiers;
    // What is grabbed now.
    std::vector<xcb_keycode_t> m_keycodes;
    std::uint16_t m_grabbedModifiers = 0;
    std::uint16_t m_ignoredModifiers = 0;
    // Held down: the key repeats without starting another check.
    bool m_pressed = false;
};
