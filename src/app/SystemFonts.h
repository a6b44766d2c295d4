#pragma once

// The system's fonts as this process sees them.
namespace SystemFonts {

// Loads the system's font configuration with web-font files (WOFF, WOFF2) left out, before
// anything reads the fonts. Packages install the same faces as TrueType files beside them, and the
// text engine would otherwise pick a web-font copy and decompress it at every start (the icon font
// alone costs several milliseconds). Returns false, after one log line, if the configuration could
// not be loaded; the fonts are then read as usual.
bool loadWithoutWebFontCopies();

} // namespace SystemFonts
