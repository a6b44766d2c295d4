/*
 * Runs DroppedText::read over a table of drops, each made of an optional file, an optional other
 * address and an optional text. The data function pairs each drop with its expected answer, and
 * the test function puts the file into a fresh temporary folder before it calls read. An answer
 * has one of three shapes: a map with the text taken, a map with a message, or an invalid QVariant
 * when the drop holds nothing to take.
 */
#include "DroppedText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// What the text field takes from a drop: files by their contents (plain text only, in an encoding
// it can read), other drops by their text, both cut to the limit as a paste is.
class DroppedTextTest : public QObject {
    Q_OBJECT
private slots:
    void aDropGivesTextOrSaysWhyNot_data()
    {
        QTest::addColumn<QString>("fileName"); // empty: no file in the drop
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("otherUrl");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");

        // Whole maps are compared, so an answer with an additional or a missing key fails as well
        // as one with a wrong value.
        const auto taken = [](const QString &text, bool shortened) {
            return QVariant(QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("shortened"), shortened}});
        };
        const auto refused = [](const QString &message) {
            return QVariant(QVariantMap{{QStringLiteral("error"), message}});
        };
        QByteArray utf16 = QByteArray("\xff\xfe", 2); // little-endian
        for (const QChar c : QStringLiteral("Grüße")) {
            // The low byte goes first, to agree with the mark above: ü is U+00FC and becomes FC
            // 00.
            utf16.append(char(c.unicode() & 0xff));
            utf16.append(char(c.unicode() >> 8));
        }

        QTest::newRow("UTF-8 file") << "a.txt" << QByteArray("Grüße\n") << ""
                                    << "" << taken("Grüße\n", false);
        // The three bytes of the mark must not reach the text, where they would stand as an
        // invisible first character.
        QTest::newRow("UTF-8 file with a mark") << "a.txt" << QByteArray("\xef\xbb\xbfHi") << ""
                                                << "" << taken("Hi", false);
        QTest::newRow("UTF-16 file with a mark") << "a.txt" << utf16 << ""
                                                 << "" << taken("Grüße", false);
        QTest::newRow("Markdown is plain text") << "a.md" << QByteArray("# Title") << ""
                                                << "" << taken("# Title", false);
        // The field's limit is 20 here.
        QTest::newRow("longer than the limit") << "a.txt" << QByteArray("abcdefghijklmnopqrstuvwxyz") << ""
                                               << "" << taken("abcdefghijklmnopqrst", true);
        // The file is ten bytes larger than readBytes, yet the answer is the same as for any long
        // text: the first 20 characters, marked as shortened.
        QTest::newRow("longer than is read") << "a.txt" << QByteArray(DroppedText::readBytes + 10, 'x') << ""
                                             << "" << taken(QString(20, u'x'), true);
        QTest::newRow("the file wins over the text") << "a.txt" << QByteArray("file") << ""
                                                     << "text" << taken("file", false);
        QTest::newRow("empty file") << "a.txt" << QByteArray() << ""
                                    << "" << QVariant();
        // The length is given because the bytes contain zeros; without it the array would end
        // after the first eight.
        QTest::newRow("not text") << "a.png" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << ""
                                  << "" << refused("“a.png” is not a plain-text file.");
        // A lone E9 or E8 opens a longer sequence in UTF-8, but a space and an m follow, so the
        // bytes cannot be decoded.
        QTest::newRow("not UTF-8") << "a.txt" << QByteArray("caf\xe9 cr\xe8me") << ""
                                   << "" << refused("“a.txt” is not in a text encoding Quelmark can read (UTF-8).");
        QTest::newRow("gone before it is read") << "missing.txt" << QByteArray() << ""
                                                << "" << refused("“missing.txt” could not be read.");
        QTest::newRow("a web address drops its text") << "" << QByteArray() << "https://x.org/a.txt"
                                                      << "https://x.org/a.txt" << taken("https://x.org/a.txt", false);
        // The text has 24 characters; the cut after 20 falls right behind "are".
        QTest::newRow("text alone, cut") << "" << QByteArray() << ""
                                         << "Hello there, how are you" << taken("Hello there, how are", true);
        QTest::newRow("nothing") << "" << QByteArray() << ""
                                 << "" << QVariant();
    }
    void aDropGivesTextOrSaysWhyNot()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        QFETCH(QString, otherUrl);
        QFETCH(QString, text);
        QFETCH(QVariant, expected);

        QTemporaryDir folder;
        QList<QUrl> urls;
        if (!otherUrl.isEmpty())
            urls.append(QUrl(otherUrl));
        if (!fileName.isEmpty()) {
            const QString path = folder.filePath(fileName);
            // The file is left unwritten for this one name, so its address points at nothing. For
            // the others the QFile closes at the end of this block, which puts the contents on
            // disk before read opens them.
            if (fileName != QStringLiteral("missing.txt")) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(contents);
            }
            urls.append(QUrl::fromLocalFile(path));
        }
        QCOMPARE(DroppedText::read(text, urls, 20), expected);
    }
};

QTEST_MAIN(DroppedTextTest)
#include "tst_dropped_text.moc"
