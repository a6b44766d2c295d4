#pragma once

#include <QHash>
#include <QPainterPath>
#include <QString>

#include <optional>

// FreeType's handles, as its header declares them.
using FT_Library = struct FT_LibraryRec_ *;
using FT_Face = struct FT_FaceRec_ *;

// The glyphs of an icon font as outlines, read from the font file with FreeType. Drawing an icon
// this way opens no font of the text system: each font that opens costs a match over every
// installed font, which at start is most of what the first icon costs.
class IconFontOutlines {
public:
    // A glyph in ems: its outline (y downwards, the baseline at 0) and its advance.
    struct Glyph {
        QPainterPath outline;
        qreal advance = 0;
    };

    // The outlines of the font in `fileName`, read once per file and kept for the process.
    static IconFontOutlines &of(const QString &fileName);

    ~IconFontOutlines();
    IconFontOutlines(const IconFontOutlines &) = delete;
    IconFontOutlines &operator=(const IconFontOutlines &) = delete;

    // Above and below the baseline, in ems: together the height of a line of the font.
    qreal ascent() const { return m_ascent; }
    qreal descent() const { return m_descent; }
    // The glyph for `codePoint`; null when the font has none.
    const Glyph *glyph(char32_t codePoint);

private:
    explicit IconFontOutlines(const QString &fileName);

    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    qreal m_ascent = 0;
    qreal m_descent = 0;
    QHash<char32_t, std::optional<Glyph>> m_glyphs;
};
