#pragma once

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One glyph of an icon font, filled in `color` at `pixelSize` pixels to the em: its room is the
// glyph's advance by the font's line height at that size, as a text of the glyph would take.
class SymbolGlyph : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fontFile READ fontFile WRITE setFontFile NOTIFY fontFileChanged FINAL)
    Q_PROPERTY(QString glyph READ glyph WRITE setGlyph NOTIFY glyphChanged FINAL)
    Q_PROPERTY(qreal pixelSize READ pixelSize WRITE setPixelSize NOTIFY pixelSizeChanged FINAL)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    // False while the glyph is empty or the font has no such glyph.
    Q_PROPERTY(bool hasOutline READ hasOutline NOTIFY glyphChanged FINAL)
public:
    explicit SymbolGlyph(QQuickItem *parent = nullptr);

    // A path to the font file, or its file: URL.
    QString fontFile() const { return m_fontFile; }
    void setFontFile(const QString &fontFile);
    // The character of the glyph (its first code point counts).
    QString glyph() const { return m_glyph; }
    void setGlyph(const QString &glyph);
    qreal pixelSize() const { return m_pixelSize; }
    void setPixelSize(qreal pixelSize);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool hasOutline() const { return !m_outline.isEmpty(); }

    void paint(QPainter *painter) override;

signals:
    void fontFileChanged();
    void glyphChanged();
    void pixelSizeChanged();
    void colorChanged();

private:
    void updateRoom();

    QString m_fontFile;
    QString m_glyph;
    qreal m_pixelSize = 12;
    QColor m_color = Qt::black;
    // The glyph as read from the font, in ems.
    QPainterPath m_outline;
    qreal m_advance = 0;
    qreal m_ascent = 0;
    qreal m_lineHeight = 0;
};
