/*
 * Shows one icon glyph as a Quick item. Changes of font, glyph or size go through updateRoom(),
 * which copies the outline and its measures from the shared font and sets the implicit size;
 * paint() then works from those copies alone.
 */
#include "SymbolGlyph.h"

#include "IconFontOutlines.h"

#include <QPainter>
#include <QUrl>

namespace {

// Converting to UCS-4 first makes a surrogate pair count as one character.
char32_t firstCodePoint(const QString &text)
{
    const auto codePoints = text.toUcs4();
    return codePoints.isEmpty() ? 0 : codePoints.first();
}

} // namespace

SymbolGlyph::SymbolGlyph(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void SymbolGlyph::setFontFile(const QString &fontFile)
{
    const QUrl url(fontFile);
    // A plain path has no file scheme and is kept as given.
    const QString path = url.isLocalFile() ? url.toLocalFile() : fontFile;
    if (path == m_fontFile)
        return;
    m_fontFile = path;
    emit fontFileChanged();
    // Runs before glyphChanged, which also announces hasOutline, so listeners read the new
    // outline.
    updateRoom();
    emit glyphChanged();
}

void SymbolGlyph::setGlyph(const QString &glyph)
{
    if (glyph == m_glyph)
        return;
    m_glyph = glyph;
    updateRoom();
    emit glyphChanged();
}

void SymbolGlyph::setPixelSize(qreal pixelSize)
{
    if (qFuzzyCompare(pixelSize, m_pixelSize))
        return;
    m_pixelSize = pixelSize;
    emit pixelSizeChanged();
    updateRoom();
}

void SymbolGlyph::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    // Colour affects neither outline nor size, so a repaint is enough.
    update();
}

void SymbolGlyph::updateRoom()
{
    // Read here, on the window's thread: painting may run on the thread that renders.
    IconFontOutlines *outlines = m_fontFile.isEmpty() ? nullptr : &IconFontOutlines::of(m_fontFile);
    const IconFontOutlines::Glyph *glyph
        = outlines && !m_glyph.isEmpty() ? outlines->glyph(firstCodePoint(m_glyph)) : nullptr;
    m_outline = glyph ? glyph->outline : QPainterPath();
    m_advance = glyph ? glyph->advance : 0;
    m_ascent = glyph ? outlines->ascent() : 0;
    m_lineHeight = glyph ? outlines->ascent() + outlines->descent() : 0;
    // An advance of 0.5 and a line height of 1.2 at 20 pixels take 10 by 24; without a glyph the
    // size is 0 by 0.
    setImplicitSize(m_advance * m_pixelSize, m_lineHeight * m_pixelSize);
    update();
}

void SymbolGlyph::paint(QPainter *painter)
{
    if (m_outline.isEmpty())
        return;
    // Centred in the item, as a centred text of the glyph would be.
    painter->setRenderHint(QPainter::Antialiasing);
    // Moves the origin to the glyph's baseline. In a 40 by 40 item, that 10 by 24 glyph with an
    // ascent of 0.9 starts at x 15, y 8 + 18 = 26.
    painter->translate((width() - m_advance * m_pixelSize) / 2,
                       (height() - m_lineHeight * m_pixelSize) / 2 + m_ascent * m_pixelSize);
    // Scaling follows the translation, whose offsets are in pixels while the outline is in ems.
    painter->scale(m_pixelSize, m_pixelSize);
    painter->fillPath(m_outline, m_color);
}
