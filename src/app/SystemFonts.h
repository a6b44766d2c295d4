#pragma once

#include <QString>

// The system's fonts as this process sees them.
namespace SystemFonts {

// Loads the system's font configuration with web-font files (WOFF, WOFF2) left out, before
// anything reads the fonts. Packages install the same faces as TrueType files beside them, and the
// text engine would otherwise pick a web-font copy and decompress it at every start (the icon font
// alone costs several milliseconds). Returns false, after one log line, if the configuration could
// not be loaded; the fonts are then read as usual.
bool loadWithoutWebFontCopies();

// The colour emoji font's family.
inline const QString colourEmojiFamily = QStringLiteral("Noto Color Emoji");

// Makes the colour emoji font the first font asked for a character that `family` lacks, before
// the system's other fallbacks. Otherwise a text face with a few black-and-white emoji of its own
// (or a symbol font) draws them, and a skin tone, a family or a flag falls apart into its pieces
// with a square for what that face lacks.
void preferColourEmoji(const QString &family);

} // namespace SystemFonts
