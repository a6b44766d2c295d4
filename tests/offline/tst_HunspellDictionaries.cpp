/*
 * Checks how a language tag such as en-GB leads to a dictionary's files and to the name of the
 * package that brings it. The lookup by tag reads /usr/share/hunspell, so it passes only where the
 * dictionaries named in its rows are installed. The package names come from a static call that
 * takes just the tag, and the last two tests search temporary folders they fill themselves.
 */
#include "offline/HunspellDictionaries.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Discovery on the dictionaries the Debian packages installed, and on folders of our own.
class TestHunspellDictionaries : public QObject {
    Q_OBJECT

private slots:
    void findsInstalledDictionaryForTag_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("name");
        // A tag without a region needs a customary one, which cannot be had by doubling the
        // language: "en" gives en_US and "pt" gives pt_BR, although "de" gives de_DE.
        QTest::newRow("bare English is US English") << "en"
                                                    << "en_US";
        QTest::newRow("British English by region") << "en-GB"
                                                   << "en_GB";
        QTest::newRow("underscore form") << "en_GB"
                                         << "en_GB";
        QTest::newRow("Turkish") << "tr"
                                 << "tr_TR";
        QTest::newRow("German") << "de"
                                << "de_DE";
        // A region that is named and installed wins over the usual one, de_DE.
        QTest::newRow("German of Luxembourg") << "de-LU"
                                              << "de_LU";
        QTest::newRow("French") << "fr"
                                << "fr_FR";
        QTest::newRow("Portuguese defaults to Brazil") << "pt"
                                                       << "pt_BR";
        // The region is not always the second part: here "Latn" is the script and "MX" comes
        // third.
        QTest::newRow("script subtag skipped") << "es-Latn-MX"
                                               << "es_MX";
        // The result may be for another region than the one asked for, so callers should read its
        // name and not assume it matches the tag.
        QTest::newRow("unknown region falls back to the usual one") << "it-XX"
                                                                    << "it_IT";
    }
    void findsInstalledDictionaryForTag()
    {
        QFETCH(QString, tag);
        QFETCH(QString, name);
        const auto found = HunspellDictionaries({QStringLiteral("/usr/share/hunspell")}).find(tag);
        QVERIFY2(found, qPrintable(tag));
        QCOMPARE(found->name, name);
        QVERIFY(QFile::exists(found->affPath));
        QVERIFY(QFile::exists(found->dicPath));
    }

    void packageNamesFollowDebian_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("package");
        QTest::newRow("en") << "en"
                            << "hunspell-en-us";
        QTest::newRow("en-GB") << "en-GB"
                               << "hunspell-en-gb";
        // The dictionary for "tr" is tr_TR, yet its package carries no region, while "de" gives
        // hunspell-de-de. A package name therefore cannot be made just by lower-casing the
        // dictionary's name.
        QTest::newRow("tr") << "tr"
                            << "hunspell-tr";
        QTest::newRow("de") << "de"
                            << "hunspell-de-de";
        QTest::newRow("de-CH") << "de-CH"
                               << "hunspell-de-ch";
        QTest::newRow("pt-PT") << "pt-PT"
                               << "hunspell-pt-pt";
        QTest::newRow("fr-CA has one package for all") << "fr-CA"
                                                       << "hunspell-fr";
        QTest::newRow("nl") << "nl"
                            << "hunspell-nl";
    }
    void packageNamesFollowDebian()
    {
        QFETCH(QString, tag);
        QFETCH(QString, package);
        QCOMPARE(HunspellDictionaries::packageFor(tag), package);
    }

    void missingDictionaryIsNotFound()
    {
        QTemporaryDir empty;
        const HunspellDictionaries dictionaries({empty.path()});
        QVERIFY(!dictionaries.find(QStringLiteral("en")));
        QVERIFY(dictionaries.installedNames().isEmpty());
    }

    void dictionaryNeedsBothFilesAndEarlierFolderWins()
    {
        QTemporaryDir first, second;
        // Creates empty files, which is enough because the test expects discovery to go by file
        // names, not contents.
        const auto touch = [](const QString &path) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        };
        touch(first.filePath(QStringLiteral("nl_NL.aff"))); // no .dic beside it
        touch(second.filePath(QStringLiteral("nl_NL.aff")));
        touch(second.filePath(QStringLiteral("nl_NL.dic")));
        touch(first.filePath(QStringLiteral("sv_SE.aff")));
        touch(first.filePath(QStringLiteral("sv_SE.dic")));
        touch(second.filePath(QStringLiteral("sv_SE.aff")));
        touch(second.filePath(QStringLiteral("sv_SE.dic")));

        // The order of the list is the order of preference. For nl_NL the first folder has only
        // the .aff, so the pair comes from the second; sv_SE is complete in both, so the first one
        // wins.
        const HunspellDictionaries dictionaries({first.path(), second.path()});
        QCOMPARE(dictionaries.find(QStringLiteral("nl"))->affPath, second.filePath(QStringLiteral("nl_NL.aff")));
        QCOMPARE(dictionaries.find(QStringLiteral("sv"))->affPath, first.filePath(QStringLiteral("sv_SE.aff")));
        // sv_SE is in both folders but listed once. Lists compare in order, so nl_NL has to come
        // before sv_SE.
        QCOMPARE(dictionaries.installedNames(), (QStringList{QStringLiteral("nl_NL"), QStringLiteral("sv_SE")}));
    }
};

QTEST_GUILESS_MAIN(TestHunspellDictionaries)
#include "tst_HunspellDictionaries.moc"
