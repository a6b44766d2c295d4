#include "SystemFonts.h"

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

bool isWebFont(const QString &file)
{
    return file.endsWith(QLatin1String(".woff")) || file.endsWith(QLatin1String(".woff2"));
}

} // namespace

class SystemFontsTest : public QObject {
    Q_OBJECT
private slots:
    // The same faces as the plain configuration, less their web-font copies.
    void webFontCopiesAreLeftOutAndEverythingElseStays()
    {
        FcConfig *plain = FcInitLoadConfigAndFonts();
        QVERIFY(plain);
        const QStringList before = listedFiles(plain);
        FcConfigDestroy(plain);
        if (std::none_of(before.begin(), before.end(), isWebFont))
            QSKIP("this system has no web-font files to leave out");

        QVERIFY(SystemFonts::loadWithoutWebFontCopies());
        const QStringList after = listedFiles(nullptr);
        QVERIFY(std::none_of(after.begin(), after.end(), isWebFont));
        QStringList expected;
        std::copy_if(before.begin(), before.end(), std::back_inserter(expected), [](const QString &file) { return !isWebFont(file); });
        QCOMPARE(QSet<QString>(after.begin(), after.end()), QSet<QString>(expected.begin(), expected.end()));
    }
};

QTEST_GUILESS_MAIN(SystemFontsTest)
#include "tst_system_fonts.moc"
