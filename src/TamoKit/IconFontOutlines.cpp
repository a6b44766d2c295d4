/*
 * Opens a font file with FreeType and turns its glyphs into painter paths measured in ems. One
 * object per file name lives in a static map; it keeps its library and face open so that glyphs
 * can be loaded on demand. A first lookup decomposes the outline through the PathBuilder callbacks
 * and caches the result, and a failed lookup is remembered too.
 */
#include "IconFontOutlines.h"

#include <QFile>
#include <QLoggingCategory>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <map>
#include <memory>

Q_LOGGING_CATEGORY(lcIconFont, "quelmark.tamokit")

namespace {

// Builds a QPainterPath from an outline in font units, scaled to ems and turned y-down.
struct PathBuilder {
    QPainterPath path;
    qreal scale = 1;

    // FreeType's y grows upwards and the painter's downwards, hence the sign: at 1000 units to the
    // em, (500, 700) becomes (0.5, -0.7).
    QPointF at(const FT_Vector *point) const { return {point->x * scale, -point->y * scale}; }

    static PathBuilder &of(void *user) { return *static_cast<PathBuilder *>(user); }
    static int moveTo(const FT_Vector *to, void *user)
    {
        PathBuilder &builder = of(user);
        // FreeType reports no end of a contour, so each new one closes the one before it.
        builder.path.closeSubpath();
        builder.path.moveTo(builder.at(to));
        return 0;
    }
    static int lineTo(const FT_Vector *to, void *user)
    {
        of(user).path.lineTo(of(user).at(to));
        return 0;
    }
    static int conicTo(const FT_Vector *control, const FT_Vector *to, void *user)
    {
        of(user).path.quadTo(of(user).at(control), of(user).at(to));
        return 0;
    }
    static int cubicTo(const FT_Vector *control1, const FT_Vector *control2, const FT_Vector *to, void *user)
    {
        PathBuilder &builder = of(user);
        builder.path.cubicTo(builder.at(control1), builder.at(control2), builder.at(to));
        return 0;
    }
};

} // namespace

IconFontOutlines &IconFontOutlines::of(const QString &fileName)
{
    // Used by the window's thread only: the items that draw the glyphs read them there.
    static std::map<QString, std::unique_ptr<IconFontOutlines>> fonts;
    // A font that failed to open keeps its entry as well, so it is not tried again.
    std::unique_ptr<IconFontOutlines> &font = fonts[fileName];
    if (!font)
        font.reset(new IconFontOutlines(fileName));
    return *font;
}

IconFontOutlines::IconFontOutlines(const QString &fileName)
{
    if (FT_Init_FreeType(&m_library) != 0) {
        qCWarning(lcIconFont, "The icon font cannot be read: FreeType did not start.");
        m_library = nullptr;
        return;
    }
    if (FT_New_Face(m_library, QFile::encodeName(fileName).constData(), 0, &m_face) != 0 || !FT_IS_SCALABLE(m_face)) {
        qCWarning(lcIconFont, "The icon font %s cannot be read; icons are not drawn.", qPrintable(fileName));
        if (m_face)
            FT_Done_Face(m_face);
        m_face = nullptr;
        return;
    }
    const qreal unitsPerEm = m_face->units_per_EM;
    // The divisor is a qreal, which keeps the fraction: 800 of 1000 units gives 0.8.
    m_ascent = m_face->ascender / unitsPerEm;
    // FreeType gives the descender as negative below the baseline; m_descent is the positive
    // distance.
    m_descent = -m_face->descender / unitsPerEm;
}

IconFontOutlines::~IconFontOutlines()
{
    // The face goes first, because closing the library also frees the faces it still holds.
    if (m_face)
        FT_Done_Face(m_face);
    if (m_library)
        FT_Done_FreeType(m_library);
}

// The result points into m_glyphs, where a later insertion may move it: copy what is needed before
// asking for another glyph.
const IconFontOutlines::Glyph *IconFontOutlines::glyph(char32_t codePoint)
{
    if (!m_face)
        return nullptr;
    const auto known = m_glyphs.constFind(codePoint);
    if (known != m_glyphs.cend()) {
        const std::optional<Glyph> &cached = *known;
        return cached.has_value() ? &cached.value() : nullptr;
    }

    // The empty entry is made before loading, so every early return below leaves a remembered
    // miss.
    std::optional<Glyph> &glyph = m_glyphs[codePoint];
    const FT_UInt index = FT_Get_Char_Index(m_face, codePoint);
    // Index 0 is the font's missing-glyph shape, not an icon. Without scaling, no pixel size need
    // be set and coordinates stay in font units.
    if (index == 0 || FT_Load_Glyph(m_face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0
        || m_face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return nullptr;
    PathBuilder builder;
    builder.scale = 1.0 / m_face->units_per_EM;
    const FT_Outline_Funcs funcs{
        &PathBuilder::moveTo, &PathBuilder::lineTo, &PathBuilder::conicTo, &PathBuilder::cubicTo, 0, 0};
    if (FT_Outline_Decompose(&m_face->glyph->outline, &funcs, &builder) != 0)
        return nullptr;
    // No further moveTo follows the last contour, so it is closed here.
    builder.path.closeSubpath();
    // TrueType outlines are filled by the non-zero rule.
    builder.path.setFillRule(Qt::WindingFill);
    glyph = Glyph{builder.path, m_face->glyph->metrics.horiAdvance * builder.scale};
    return &glyph.value();
}
