#include "TerminalWindowClasses.h"

#include <QString>

#include <array>

namespace {

// Lower case; compared without regard to case. The names the common terminals set, as instance
// or class name.
constexpr std::array terminals = {
    u"xterm",
    u"uxterm",
    u"urxvt",
    u"rxvt",
    u"gnome-terminal",
    u"gnome-terminal-server",
    u"org.gnome.console",
    u"kgx",
    u"konsole",
    u"xfce4-terminal",
    u"alacritty",
    u"kitty",
    u"tilix",
    u"terminator",
    u"mate-terminal",
    u"lxterminal",
    u"qterminal",
    u"terminology",
    u"st",
    u"st-256color",
    u"sakura",
    u"guake",
    u"tilda",
    u"yakuake",
    u"wezterm",
    u"org.wezfurlong.wezterm",
    u"foot",
    u"eterm",
    u"aterm",
    u"cool-retro-term",
    u"deepin-terminal",
    u"x-terminal-emulator",
    u"termite",
    u"roxterm",
    u"terminal",
};

bool listed(QStringView name)
{
    if (name.isEmpty())
        return false;
    for (const char16_t *terminal : terminals) {
        if (name.compare(QStringView(terminal), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool TerminalWindowClasses::isTerminal(QStringView instanceName, QStringView className)
{
    return listed(instanceName) || listed(className);
}
