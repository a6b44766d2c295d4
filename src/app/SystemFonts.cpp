#include "SystemFonts.h"

#include <QtGlobal>

#include <fontconfig/fontconfig.h>

namespace SystemFonts {

bool loadWithoutWebFontCopies()
{
    static const char leaveOutWebFonts[] =
        "<?xml version=\"1.0\"?>"
        "<fontconfig><selectfont><rejectfont>"
        "<glob>*.woff</glob><glob>*.woff2</glob>"
        "</rejectfont></selectfont></fontconfig>";
    FcConfig *config = FcInitLoadConfig();
    if (!config) {
        qWarning("Could not load the font configuration; fonts are read as usual.");
        return false;
    }
    const bool loaded = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(leaveOutWebFonts), FcTrue)
        && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    // The current configuration holds its own reference.
    FcConfigDestroy(config);
    if (!loaded)
        qWarning("Could not leave web fonts out of the font configuration; fonts are read as usual.");
    return loaded;
}

} // namespace SystemFonts
