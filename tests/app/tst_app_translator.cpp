#include "AppTranslator.h"
#include "TemporaryPreferences.h"
#include "checking/HistoryViewModel.h"
#include "checking/MainViewModel.h"
#include "history/ResultHistoryManager.h"
#include "offline/rules/RepeatedWordRule.h"

#include <QtTest>

namespace {
// Each run of the app installs once; the next case starts clean.
void removeTranslations()
{
    QCoreApplication *app = QCoreApplication::instance();
    for (QTranslator *translator : app->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QLocale::setDefault(QLocale::system());
}
} // namespace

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
        QTest::newRow("English") << "en_US"
                                 << "Next"
                                 << "Copied to Clipboard";
        QTest::newRow("Turkish") << "tr_TR"
                                 << "İleri"
                                 << "Panoya kopyalandı";
        QTest::newRow("no catalogue of its own") << "de_DE"
                                                 << "Next"
                                                 << "Copied to Clipboard";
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
        removeTranslations();
    }

    // How long ago a history row was made reads as the window's own language would say it, also
    // where the system's language forms no plurals this way (Turkish here) and the window shows
    // English: for a language without a catalogue of its own the window's texts are English.
    void historyPhrasesFollowTheWindowsLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("English") << "en"
                                 << "3 days ago";
        QTest::newRow("English (United States)") << "en_US"
                                                 << "3 days ago";
        QTest::newRow("Turkish") << "tr_TR" << QString::fromUtf8("3 gün önce");
        QTest::newRow("German, no catalogue") << "de_DE"
                                              << "3 days ago";
        QTest::newRow("Japanese, no catalogue") << "ja_JP"
                                                << "3 days ago";
        QTest::newRow("no language") << "C"
                                     << "3 days ago";
    }
    void historyPhrasesFollowTheWindowsLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, phrase);
        QCOMPARE(QLocale::system().language(), QLocale::Turkish); // see main()
        AppTranslator::install(*QCoreApplication::instance(), language);

        TemporaryPreferences preferences;
        ResultHistoryManager history(*preferences.store);
        const QTimeZone zone(QByteArrayLiteral("UTC"));
        const QDateTime now(QDate(2026, 6, 1), QTime(10, 0), zone);
        ResultHistoryModel entry = ResultHistoryModel::created("Text", "Text", {{"Text", "Orjinal", {}, {}}});
        entry.createdOn = now.toSecsSinceEpoch() - qint64(3) * 24 * 3600;
        history.add(entry);
        HistoryViewModel rows; // as the history screen makes it, after the language is installed
        rows.setClock([now] { return QDateTime(now); }, zone);
        rows.setHistoryManager(&history);
        QCOMPARE(rows.data(rows.index(0), HistoryViewModel::TimeAgoRole).toString(), phrase);
        removeTranslations();
    }

    void turkishIsBuiltIn()
    {
        QCoreApplication *app = QCoreApplication::instance();
        QVERIFY(AppTranslator::install(*app, QStringLiteral("tr_TR")));
        QCOMPARE(QCoreApplication::translate("TamoOnboardingView", "Get Started"), QStringLiteral("Başlayın"));
        QCOMPARE(QCoreApplication::translate("Localizable", "Smart Spell Check"),
                 QStringLiteral("Akıllı Yazım Denetimi"));
        // The step of a check made on this computer.
        const ResultHistoryStepModel offline{
            "text", "Spell Check", QString::fromLatin1(MainViewModel::offlineSubProcess), {}};
        QCOMPARE(offline.displayTitle(), QStringLiteral("Yazım Denetimi - Çevrimdışı"));
        // What the offline rules find is explained in the window's language.
        const QList<TextFinding> repeated = RepeatedWordRule::check(QStringLiteral("See the the end."));
        QCOMPARE(repeated.size(), 1);
        QCOMPARE(repeated.front().explanation, QStringLiteral("“the” sözcüğü iki kez yazılmış."));
        removeTranslations();
    }
};

// The system speaks Turkish, which forms no plurals with "s"; each case installs the window's language.
int main(int argc, char *argv[])
{
    qputenv("LC_ALL", "tr_TR.UTF-8");
    qputenv("LANG", "tr_TR.UTF-8");
    QCoreApplication app(argc, argv);
    AppTranslatorTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_app_translator.moc"
