#include "SystemFonts.h"

#include <QFont>
#include <QStringList>
#include <QtGlobal>

#include <fontconfig/fontconfig.h>

namespace SystemFonts {

bool loadWithoutFontCopies()
{
    static const char leaveOutCopies[] = "<?xml version=\"1.0\"?>"
                                         "<fontconfig><selectfont><rejectfont>"
                                         "<glob>*.woff</glob><glob>*.woff2</glob>"
                                         "<glob>*.pfb</glob><glob>*.pfa</glob><glob>*.t1</glob>"
                                         "</rejectfont></selectfont></fontconfig>";
    FcConfig *config = FcInitLoadConfig();
    if (!config) {
        qWarning("Could not load the font configuration; fonts are read as usual.");
        return false;
    }
    const bool loaded
        = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(leaveOutCopies), FcTrue)
        && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    // The current configuration holds its own reference.
    FcConfigDestroy(config);
    if (!loaded)
        qWarning("Could not leave font copies out of the font configuration; fonts are read as usual.");
    return loaded;
}

void preferColourEmoji(const QString &family)
{
    // A family that is not installed is passed over when text is laid out; asking the font database
    // here would read every font before the first frame.
    if (!QFont::substitutes(family).contains(colourEmojiFamily))
        QFont::insertSubstitution(family, colourEmojiFamily);
}

} // namespace SystemFonts
