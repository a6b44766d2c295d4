#include "SystemFonts.h"
#include "TamoKit/TamoTypography.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <QtTest>

#include <fontconfig/fontconfig.h>

namespace {

// The files of every face a configuration lists.
QStringList listedFiles(FcConfig *config)
{
    QStringList files;
    FcPattern *all = FcPatternCreate();
    FcObjectSet *file = FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet *set = FcFontList(config, all, file)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8 *path = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) == FcResultMatch)
                files.append(QString::fromUtf8(reinterpret_cast<const char *>(path)));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(file);
    FcPatternDestroy(all);
    return files;
}

// A web-font or Type 1 file: the formats whose copies the app leaves out.
bool isCopyFormat(const QString &file)
{
    static const QStringList suffixes{QStringLiteral(".woff"), QStringLiteral(".woff2"), QStringLiteral(".pfb"),
                                      QStringLiteral(".pfa"), QStringLiteral(".t1")};
    return std::any_of(suffixes.begin(), suffixes.end(), [&](const QString &suffix) { return file.endsWith(suffix); });
}

// The glyphs that draw text[from, from + length) in a laid-out line, with the family of each.
QList<QString> glyphFamilies(const QTextLayout &layout, int from, int length)
{
    QList<QString> families;
    for (const QGlyphRun &run : layout.glyphRuns(from, length)) {
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i)
            families.append(run.rawFont().familyName());
    }
    return families;
}

} // namespace

class SystemFontsTest : public QObject {
    Q_OBJECT
private slots:
    // The same faces as the plain configuration, less their web-font and Type 1 copies.
    void fontCopiesAreLeftOutAndEverythingElseStays()
    {
        FcConfig *plain = FcInitLoadConfigAndFonts();
        QVERIFY(plain);
        const QStringList before = listedFiles(plain);
        FcConfigDestroy(plain);
        if (std::none_of(before.begin(), before.end(), isCopyFormat))
            QSKIP("this system has no web-font or Type 1 files to leave out");

        QVERIFY(SystemFonts::loadWithoutFontCopies());
        const QStringList after = listedFiles(nullptr);
        QVERIFY(std::none_of(after.begin(), after.end(), isCopyFormat));
        QStringList expected;
        std::copy_if(before.begin(), before.end(), std::back_inserter(expected),
                     [](const QString &file) { return !isCopyFormat(file); });
        QCOMPARE(QSet<QString>(after.begin(), after.end()), QSet<QString>(expected.begin(), expected.end()));
    }

    // Emoji in the app's text face come from the colour emoji font, whole: a hand with its skin
    // tone and a family joined by zero-width joiners are one glyph each, drawn in colour, not
    // black-and-white pieces with a square for the part the text face's fallback lacks.
    void emojiDrawWholeAndInColour_data()
    {
        QTest::addColumn<QString>("emoji");
        QTest::addColumn<bool>("colourful"); // the font draws this one in grey
        QTest::newRow("skin tone") << QString::fromUtf8("\U0001F44D\U0001F3FD") << true;
        QTest::newRow("family") << QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467") << false;
        QTest::newRow("flag") << QString::fromUtf8("\U0001F1F9\U0001F1F7") << true;
        QTest::newRow("plain smile") << QString::fromUtf8("\U0001F600") << true;
    }
    void emojiDrawWholeAndInColour()
    {
        QFETCH(QString, emoji);
        QFETCH(bool, colourful);
        if (!QFontDatabase::hasFamily(SystemFonts::colourEmojiFamily))
            QSKIP("the colour emoji font is not installed");
        SystemFonts::preferColourEmoji(TamoTypography::body().family());

        const QString before = QStringLiteral("Well done ");
        QTextLayout layout(before + emoji + QStringLiteral(" again"), TamoTypography::body());
        layout.beginLayout();
        layout.createLine().setLineWidth(2000);
        layout.endLayout();
        QCOMPARE(glyphFamilies(layout, 0, 4), QList<QString>(4, TamoTypography::body().family()));
        QCOMPARE(glyphFamilies(layout, int(before.size()), int(emoji.size())),
                 QList<QString>{SystemFonts::colourEmojiFamily});

        if (!colourful)
            return;
        // Drawn black on white, the emoji alone brings colour.
        QImage image(200, 60, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setPen(Qt::black);
            painter.setFont(TamoTypography::body());
            painter.drawText(QRect(0, 0, 200, 60), Qt::AlignCenter, emoji);
        }
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                coloured += QColor(image.pixel(x, y)).hsvSaturation() > 80 ? 1 : 0;
        }
        QVERIFY2(coloured > 20, qPrintable(QString::number(coloured)));
    }
};

QTEST_MAIN(SystemFontsTest)
#include "tst_system_fonts.moc"
