#include "AppTranslator.h"

#include <QtTest>

class AppTranslatorTest : public QObject {
    Q_OBJECT
private slots:
    void languageChoiceOrder_data()
    {
        QTest::addColumn<QByteArray>("quelmarkLang");
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("QUELMARK_LANG wins") << QByteArray("tr") << QByteArray("de:en") << "tr";
        QTest::newRow("first of LANGUAGE") << QByteArray() << QByteArray("tr:en") << "tr";
    }
    void languageChoiceOrder()
    {
        QFETCH(QByteArray, quelmarkLang);
        QFETCH(QByteArray, language);
        QFETCH(QString, expected);
        qputenv("QUELMARK_LANG", quelmarkLang);
        qputenv("LANGUAGE", language);
        QCOMPARE(AppTranslator::chosenLanguage(), expected);
        qunsetenv("QUELMARK_LANG");
        qunsetenv("LANGUAGE");
    }

    // English texts are their own keys, except the few keys that are not English text: those have
    // English words under every language, so none shows a bare key.
    void keysShowWordsInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("copied");
        QTest::newRow("English") << "en_US" << "Next" << "Copied to Clipboard";
        QTest::newRow("Turkish") << "tr_TR" << "İleri" << "Panoya kopyalandı";
        QTest::newRow("no catalogue of its own") << "de_DE" << "Next" << "Copied to Clipboard";
    }
    void keysShowWordsInEveryLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, next);
        QFETCH(QString, copied);
        QCoreApplication *app = QCoreApplication::instance();
        AppTranslator::install(*app, language);
        QCOMPARE(QCoreApplication::translate("TamoOnboardingView", "Next"), next);
        QCOMPARE(QCoreApplication::translate("Localizable", "COPIED_TO_CLIPBOARD"), copied);
        // A text without a translation shows its key.
        QCOMPARE(QCoreApplication::translate("Localizable", "No such key"), QStringLiteral("No such key"));
        // Each run of the app installs once; the next row starts clean.
        for (QTranslator *translator : app->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    void turkishIsBuiltIn()
    {
        QCoreApplication *app = QCoreApplication::instance();
        QVERIFY(AppTranslator::install(*app, QStringLiteral("tr_TR")));
        QCOMPARE(QCoreApplication::translate("TamoOnboardingView", "Get Started"), QStringLiteral("Başlayın"));
        QCOMPARE(QCoreApplication::translate("Localizable", "Smart Spell Check"), QStringLiteral("Akıllı Yazım Denetimi"));
    }
};

QTEST_GUILESS_MAIN(AppTranslatorTest)
#include "tst_app_translator.moc"
