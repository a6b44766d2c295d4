#pragma once

#include <QKeyCombination>
#include <QString>

#include <cstdint>
#include <optional>

// A combination of Qt's keys in the words the desktop uses for it: the X keysym of its key, and the
// shortcut text of the desktop's global-shortcut service ("LOGO+SHIFT+k": the modifiers, then the
// keysym's name).
namespace ShortcutKeys {

// The keysym of the key alone (a letter as its lower-case keysym); none for a key we do not map.
std::optional<std::uint32_t> keysym(Qt::Key key);
// Empty for a key we do not name (punctuation among them): the desktop then picks the key itself.
QString triggerText(QKeyCombination combination);

} // namespace ShortcutKeys
