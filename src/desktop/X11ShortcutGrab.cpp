#include "X11ShortcutGrab.h"

#include "ShortcutKeys.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr xcb_keysym_t altKeysym = 0xffe9; // Alt_L
constexpr xcb_keysym_t superKeysym = 0xffeb; // Super_L
constexpr xcb_keysym_t numLockKeysym = 0xff7f;
constexpr xcb_keysym_t scrollLockKeysym = 0xff14;
constexpr std::uint8_t accessError = 10; // BadAccess: another client holds the grab

struct FreeDeleter {
    void operator()(void *memory) const
    {
        std::free(memory);
    } // NOLINT(cppcoreguidelines-no-malloc): xcb allocates with malloc
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

} // namespace

X11ShortcutGrab::X11ShortcutGrab(xcb_connection_t *connection, QObject *parent)
    : GlobalShortcutBackend(parent)
    , m_connection(connection)
    , m_symbols(xcb_key_symbols_alloc(connection))
{
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem; xcb_screen_next(&screens))
        m_roots.push_back(screens.data->root);
    m_modifiers = readModifiers();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11ShortcutGrab::~X11ShortcutGrab()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
    ungrab();
    xcb_flush(m_connection);
    xcb_key_symbols_free(m_symbols);
}

void X11ShortcutGrab::hold(const QKeySequence &combination)
{
    ungrab();
    m_combination = combination;
    const CheckSelectionShortcut::State state = grab();
    xcb_flush(m_connection);
    emit applied(state);
}

X11ShortcutGrab::Modifiers X11ShortcutGrab::readModifiers() const
{
    Modifiers found;
    const XcbReply<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr));
    if (!mapping)
        return found;
    const xcb_keycode_t *keycodes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    // The modifier bit whose keys include one that makes `keysym`.
    const auto maskOf = [&](xcb_keysym_t keysym) -> std::uint16_t {
        const XcbReply<xcb_keycode_t> wanted(xcb_key_symbols_get_keycode(m_symbols, keysym));
        if (!wanted)
            return 0;
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int i = 0; i < perModifier; ++i) {
                const xcb_keycode_t code = keycodes[(modifier * perModifier) + i];
                for (const xcb_keycode_t *w = wanted.get(); code != 0 && *w != XCB_NO_SYMBOL; ++w) {
                    if (*w == code)
                        return std::uint16_t(1U << modifier);
                }
            }
        }
        return 0;
    };
    found.alt = maskOf(altKeysym);
    found.super = maskOf(superKeysym);
    found.numLock = maskOf(numLockKeysym);
    found.scrollLock = maskOf(scrollLockKeysym);
    // The usual places, where the keyboard map does not say.
    if (!found.alt)
        found.alt = XCB_MOD_MASK_1;
    if (!found.super)
        found.super = XCB_MOD_MASK_4;
    if (!found.numLock)
        found.numLock = XCB_MOD_MASK_2;
    return found;
}

std::vector<std::uint16_t> X11ShortcutGrab::lockVariants() const
{
    const std::uint16_t locks[] = {m_modifiers.numLock, XCB_MOD_MASK_LOCK, m_modifiers.scrollLock};
    std::vector<std::uint16_t> variants{0};
    for (const std::uint16_t lock : locks) {
        if (lock == 0)
            continue;
        const std::size_t count = variants.size();
        for (std::size_t i = 0; i < count; ++i)
            variants.push_back(variants[i] | lock);
    }
    return variants;
}

CheckSelectionShortcut::State X11ShortcutGrab::grab()
{
    if (m_combination.isEmpty())
        return CheckSelectionShortcut::Off;
    const QKeyCombination combination = m_combination[0];
    const auto keysym = ShortcutKeys::keysym(combination.key());
    const XcbReply<xcb_keycode_t> keycodes(keysym ? xcb_key_symbols_get_keycode(m_symbols, *keysym) : nullptr);
    if (!keycodes || *keycodes.get() == XCB_NO_SYMBOL)
        return CheckSelectionShortcut::NoSuchKey;

    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    std::uint16_t mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        mask |= m_modifiers.alt;
    if (modifiers & Qt::MetaModifier)
        mask |= m_modifiers.super;

    std::vector<xcb_keycode_t> codes;
    for (const xcb_keycode_t *code = keycodes.get(); *code != XCB_NO_SYMBOL; ++code)
        codes.push_back(*code);
    // Every grab is sent first, then every answer read: one wait for the server, not one per grab.
    std::vector<xcb_void_cookie_t> cookies;
    for (const xcb_window_t root : m_roots) {
        for (const xcb_keycode_t code : codes) {
            for (const std::uint16_t locks : lockVariants()) {
                cookies.push_back(xcb_grab_key_checked(m_connection, 1, root, mask | locks, code, XCB_GRAB_MODE_ASYNC,
                                                       XCB_GRAB_MODE_ASYNC));
            }
        }
    }
    m_keycodes = codes;
    m_grabbedModifiers = mask;
    m_ignoredModifiers = m_modifiers.numLock | XCB_MOD_MASK_LOCK | m_modifiers.scrollLock;
    bool taken = false;
    bool failed = false;
    for (const xcb_void_cookie_t cookie : cookies) {
        if (const XcbReply<xcb_generic_error_t> error(xcb_request_check(m_connection, cookie)); error) {
            taken = taken || error->error_code == accessError;
            failed = true;
        }
    }
    if (!failed)
        return CheckSelectionShortcut::Held;
    // Half a grab would start checks in some lock states only: let go of all of it.
    ungrab();
    return taken ? CheckSelectionShortcut::Taken : CheckSelectionShortcut::NoSuchKey;
}

void X11ShortcutGrab::ungrab()
{
    for (const xcb_window_t root : m_roots) {
        for (const xcb_keycode_t code : m_keycodes) {
            for (const std::uint16_t locks : lockVariants())
                xcb_ungrab_key(m_connection, code, root, m_grabbedModifiers | locks);
        }
    }
    m_keycodes.clear();
    m_pressed = false;
}

bool X11ShortcutGrab::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const std::uint8_t type = event->response_type & ~0x80;
    if (type == XCB_MAPPING_NOTIFY) {
        // Another keyboard map: the key and the modifiers may sit elsewhere now. Qt reads the
        // event too, so it is not taken.
        auto *mapping = static_cast<xcb_mapping_notify_event_t *>(message);
        xcb_refresh_keyboard_mapping(m_symbols, mapping);
        if (!m_keycodes.empty()) {
            ungrab();
            m_modifiers = readModifiers();
            const CheckSelectionShortcut::State state = grab();
            xcb_flush(m_connection);
            emit applied(state);
        }
        return false;
    }
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto *key = static_cast<const xcb_key_press_event_t *>(message);
    if (key->event != key->root || std::find(m_keycodes.begin(), m_keycodes.end(), key->detail) == m_keycodes.end())
        return false;
    // The modifiers may go up before the key does.
    if (type == XCB_KEY_RELEASE) {
        m_pressed = false;
        return true;
    }
    if ((key->state & ~m_ignoredModifiers & 0xff) != m_grabbedModifiers)
        return false;
    if (!m_pressed) {
        m_pressed = true;
        emit activated();
    }
    return true;
}
