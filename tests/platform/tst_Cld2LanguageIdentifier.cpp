/*
 * Checks which language code the identifier gives for a text, one table row for each case. The
 * rows cover plain sentences, the two Chinese scripts, a text with a foreign word in it, and input
 * too poor to judge, for which no answer is expected.
 */
#include "platform/Cld2LanguageIdentifier.h"

#include <QtTest>

class Cld2LanguageIdentifierTest : public QObject {
    Q_OBJECT

private slots:
    void dominantLanguage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // empty: no reliable answer

        QTest::newRow("English") << "The weather is lovely today, so we are going for a long walk by the river."
                                 << "en";
        QTest::newRow("Turkish") << "Bugün hava çok güzel, bu yüzden nehir kenarında uzun bir yürüyüşe çıkıyoruz."
                                 << "tr";
        QTest::newRow("German")
            << "Das Wetter ist heute herrlich, deshalb machen wir einen langen Spaziergang am Fluss."
            << "de";
        QTest::newRow("Simplified Chinese") << "今天天气很好，所以我们打算沿着河边散步很长时间，然后一起吃晚饭。"
                                            << "zh";
        // The same sentence as in the row above in the other script, so the characters alone must
        // lead to zh-Hant instead of zh.
        QTest::newRow("Traditional Chinese") << "今天天氣很好，所以我們打算沿著河邊散步很長時間，然後一起吃晚飯。"
                                             << "zh-Hant";
        // CLD2 itself uses the older code "iw" for Hebrew, so the identifier has to translate it.
        QTest::newRow("Hebrew in the current code") << "מזג האוויר היום נפלא, ולכן אנחנו יוצאים לטיול ארוך לאורך הנהר."
                                                    << "he";
        QTest::newRow("mostly English with a foreign phrase")
            << "We met at the café and she said bonjour before we talked about the project plan for next week."
            << "en";
        QTest::newRow("too short to tell") << "ok"
                                           << "";
        QTest::newRow("no letters") << "12345 !!! 678"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void dominantLanguage()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const Cld2LanguageIdentifier identifier;
        // An absent answer becomes an empty string here, which is how a row with an empty
        // expectation passes.
        QCOMPARE(identifier.dominantLanguage(text).value_or(QString()), expected);
    }
};

QTEST_GUILESS_MAIN(Cld2LanguageIdentifierTest)
#include "tst_Cld2LanguageIdentifier.moc"
