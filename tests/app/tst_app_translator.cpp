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

    void turkishIsBuiltInAndEnglishShowsTheKeys()
    {
        QCoreApplication *app = QCoreApplication::instance();
        QVERIFY(!AppTranslator::install(*app, QStringLiteral("en")));
        QCOMPARE(QCoreApplication::translate("TamoOnboardingView", "Next"), QStringLiteral("Next"));

        QVERIFY(AppTranslator::install(*app, QStringLiteral("tr_TR")));
        QCOMPARE(QCoreApplication::translate("TamoOnboardingView", "Next"), QStringLiteral("İleri"));
        QCOMPARE(QCoreApplication::translate("TamoOnboardingView", "Get Started"), QStringLiteral("Başlayın"));
        QCOMPARE(QCoreApplication::translate("Localizable", "Smart Spell Check"), QStringLiteral("Akıllı Yazım Denetimi"));
        // A text without a translation shows its key.
        QCOMPARE(QCoreApplication::translate("Localizable", "No such key"), QStringLiteral("No such key"));
    }
};

QTEST_GUILESS_MAIN(AppTranslatorTest)
#include "tst_app_translator.moc"
