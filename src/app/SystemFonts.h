#pragma once

#include <QString>

// The system's fonts as this process sees them.
namespace SystemFonts {

// Loads the system's font configuration with the files that hold copies of faces in older or web
// formats left out, before anything reads the fonts: WOFF and WOFF2, whose faces packages install
// as TrueType beside them, and Type 1 (PFB, PFA, T1), which the desktop's other toolkits no longer
// draw and whose faces Debian ships as OpenType too. The text engine would otherwise pick a
// web-font copy and decompress it at every start, and every font match and the font list at start
// go over each file (Type 1 copies are a sixth of a usual desktop's fonts). Returns false, after
// one log line, if the configuration could not be loaded; the fonts are then read as usual.
bool loadWithoutFontCopies();

// The colour emoji font's family.
inline const QString colourEmojiFamily = QStringLiteral("Noto Color Emoji");

// Makes the colour emoji font the first font asked for a character that `family` lacks, before
// the system's other fallbacks. Otherwise a text face with a few black-and-white emoji of its own
// (or a symbol font) draws them, and a skin tone, a family or a flag falls apart into its pieces
// with a square for what that face lacks.
void preferColourEmoji(const QString &family);

} // namespace SystemFonts
