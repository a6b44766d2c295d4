/*
 * Checks how SymbolGlyph draws an icon by painting it into an in-memory image and examining the
 * pixels. The main test paints the same glyph a second time through QPainter's text drawing and
 * compares the two images by their overlap, so the text system serves as the reference. The other
 * tests cover the fill colour and inputs that must leave the image blank. The items are painted by
 * calling paint directly, with no window or scene. The drawing tests need the icon font installed
 * at the fixed path below.
 */
#include "IconFontOutlines.h"
#include "SymbolGlyph.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>

namespace {

const QString iconFontFile
    = QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");

// The pixels covered at least half.
QList<bool> coverage(const QImage &image)
{
    // Filled row by row, so an index means the same pixel in two images only when both have the
    // same size.
    QList<bool> covered;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            covered.append(qAlpha(image.pixel(x, y)) >= 128);
    return covered;
}

// Shared over joined: 1 when two drawings cover the same pixels.
double overlap(const QImage &a, const QImage &b)
{
    // Both images must have equal size, because the loop runs over the first list and indexes the
    // second with the same position.
    const QList<bool> first = coverage(a), second = coverage(b);
    int shared = 0, joined = 0;
    for (qsizetype i = 0; i < first.size(); ++i) {
        shared += first.at(i) && second.at(i);
        joined += first.at(i) || second.at(i);
    }
    // Two blank images give 0 rather than a division by zero, so they can't pass as a match. With
    // 95 pixels shared and 100 covered by either drawing, the result is 0.95.
    return joined == 0 ? 0 : double(shared) / joined;
}

} // namespace

class SymbolGlyphTest : public QObject {
    Q_OBJECT
private slots:
    // The outline must be the glyph the text system draws from the same font: upright, at the
    // same scale and place on the baseline, with its holes open.
    void drawsTheGlyphTheTextSystemDraws_data()
    {
        QTest::addColumn<QString>("glyph");
        QTest::newRow("gear, a ring around a hole") << QStringLiteral("\ue8b8");
        QTest::newRow("clipboard, not symmetric top to bottom") << QStringLiteral("\ue14f");
        QTest::newRow("keyboard, keys cut out") << QStringLiteral("\ue31a");
    }
    void drawsTheGlyphTheTextSystemDraws()
    {
        QFETCH(QString, glyph);
        // Registers the font with the application so that QFont can find it by family name further
        // down; a negative id means it could not be loaded.
        const int fontId = QFontDatabase::addApplicationFont(iconFontFile);
        QVERIFY2(fontId >= 0, "the icon font is installed");
        const qreal pixelSize = 64;

        SymbolGlyph item;
        item.setFontFile(QUrl::fromLocalFile(iconFontFile).toString());
        item.setGlyph(glyph);
        item.setPixelSize(pixelSize);
        QVERIFY(item.hasOutline());
        // As a text of the glyph would take: its advance by a line of the font.
        IconFontOutlines &outlines = IconFontOutlines::of(iconFontFile);
        // Advance, ascent and descent are fractions of the pixel size: an advance of 1 gives a
        // width of 64 here.
        QCOMPARE(item.implicitWidth(), outlines.glyph(glyph.toUcs4().first())->advance * pixelSize);
        QCOMPARE(item.implicitHeight(), (outlines.ascent() + outlines.descent()) * pixelSize);
        item.setSize({item.implicitWidth(), item.implicitHeight()});

        // Rounded up so that a fractional width or height doesn't cut off the last column or row.
        const QSize size(std::ceil(item.width()), std::ceil(item.height()));
        QImage ours(size, QImage::Format_ARGB32_Premultiplied);
        ours.fill(Qt::transparent);
        {
            QPainter painter(&ours);
            item.paint(&painter);
        }
        QFont font(QFontDatabase::applicationFontFamilies(fontId).first());
        font.setPixelSize(int(pixelSize));
        // Hinting would shift the reference's edges towards the pixel grid, away from the plain
        // outline.
        font.setHintingPreference(QFont::PreferNoHinting);
        QImage theirs(size, QImage::Format_ARGB32_Premultiplied);
        theirs.fill(Qt::transparent);
        {
            QPainter painter(&theirs);
            painter.setFont(font);
            painter.setPen(Qt::black);
            const QFontMetricsF metrics(font);
            // The point given to drawText lies on the baseline. The item has its implicit height,
            // so the vertical centring term is 0 and the baseline sits one ascent below the top.
            painter.drawText(QPointF((item.width() - metrics.horizontalAdvance(glyph)) / 2,
                                     (item.height() - (outlines.ascent() + outlines.descent()) * pixelSize) / 2
                                         + outlines.ascent() * pixelSize),
                             glyph);
        }
        QVERIFY2(coverage(theirs).contains(true), "the text system draws the glyph");
        const double shared = overlap(ours, theirs);
        // Leaves room for edge pixels that the two ways of drawing smooth differently.
        QVERIFY2(shared > 0.9, qPrintable(QStringLiteral("the drawings share %1 of their pixels").arg(shared)));
        QFontDatabase::removeApplicationFont(fontId);
    }

    void colorFillsTheGlyph()
    {
        SymbolGlyph item;
        item.setFontFile(iconFontFile);
        item.setGlyph(QStringLiteral("\ue8b8"));
        item.setPixelSize(32);
        item.setColor(QColor(200, 30, 60));
        item.setSize({item.implicitWidth(), item.implicitHeight()});
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            item.paint(&painter);
        }
        // Without this flag a blank image would pass, since the colour comparison runs only on
        // fully opaque pixels. Smoothed edge pixels are left out.
        bool seen = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255) {
                    QCOMPARE(QColor(image.pixel(x, y)), QColor(200, 30, 60));
                    seen = true;
                }
        QVERIFY(seen);
    }

    // A glyph the font lacks, no glyph, or a font that cannot be read take no room and draw nothing.
    void nothingToDrawTakesNoRoom_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("glyph");
        QTest::newRow("a code point the font lacks") << iconFontFile << QStringLiteral("A");
        QTest::newRow("no glyph") << iconFontFile << QString();
        QTest::newRow("no such file") << QStringLiteral("/nonexistent/icons.ttf") << QStringLiteral("\ue8b8");
        // This source file exists and can be read, so the row reaches the font parsing, unlike the
        // missing path above.
        QTest::newRow("a file that is no font") << QFINDTESTDATA("tst_symbol_glyph.cpp") << QStringLiteral("\ue8b8");
    }
    void nothingToDrawTakesNoRoom()
    {
        QFETCH(QString, file);
        QFETCH(QString, glyph);
        SymbolGlyph item;
        item.setFontFile(file);
        item.setGlyph(glyph);
        item.setPixelSize(24);
        QVERIFY(!item.hasOutline());
        QCOMPARE(item.implicitWidth(), 0.0);
        QCOMPARE(item.implicitHeight(), 0.0);
        // Given a fixed size because the item's own is zero, and an image without pixels would
        // pass whatever paint did.
        QImage image(24, 24, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            item.paint(&painter);
        }
        QVERIFY(!coverage(image).contains(true));
    }
};

// Supplies the application object that Qt's font classes need.
QTEST_MAIN(SymbolGlyphTest)
#include "tst_symbol_glyph.moc"
