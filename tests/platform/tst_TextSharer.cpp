/*
 * Checks the ways text leaves the app: clipboard, file and mail link. A test builds its own sharer
 * from the shared m_clipboard and a lambda that takes the place of the URL opener, so no mail
 * program starts. The lambda's return value tells the sharer whether the address was accepted, and
 * the mail body test also uses it to record that address. Tests with a matching _data function run
 * once per row.
 */
#include "platform/SystemClipboard.h"
#include "platform/TextSharer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

class TextSharerTest : public QObject {
    Q_OBJECT

private slots:
    void copyReplacesTheSystemClipboard()
    {
        m_clipboard.setText(QStringLiteral("old"));
        TextSharer sharer(m_clipboard, [](const QUrl &) { return true; });
        const QString text = QStringLiteral("Çok güzel 👋\nline two");
        sharer.copyToClipboard(text);
        QCOMPARE(m_clipboard.text(), text);
    }

    void savesUtf8AndReplacesAnOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("result.txt"));
        {
            // The inner scope closes the file, which flushes the old bytes to disk before
            // saveToFile() runs.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // These 51 bytes outnumber the 19 that the new text takes in UTF-8, so a save that
            // overwrote without truncating would leave 32 old bytes at the end.
            old.write("a much longer earlier content that must not survive");
        }
        TextSharer sharer(m_clipboard, [](const QUrl &) { return true; });
        const QString text = QStringLiteral("Merhaba dünya 👋");

        QVERIFY(sharer.saveToFile(text, path).has_value());

        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), text.toUtf8());
    }

    void saveFailureIsReported_data()
    {
        QTest::addColumn<QString>("relativePath"); // empty: no file chosen
        QTest::newRow("no file chosen") << QString();
        QTest::newRow("missing folder") << QStringLiteral("no/such/folder/result.txt");
    }

    void saveFailureIsReported()
    {
        QFETCH(QString, relativePath);
        QTemporaryDir dir;
        TextSharer sharer(m_clipboard, [](const QUrl &) { return true; });
        // The empty row has to arrive as an empty path, because filePath() would turn it into the
        // folder's own path.
        const auto outcome = sharer.saveToFile(QStringLiteral("text"),
                                               relativePath.isEmpty() ? QString() : dir.filePath(relativePath));
        QVERIFY(!outcome.has_value());
        QVERIFY(!outcome.error().isEmpty());
    }

    void mailCarriesTheTextAsItsBody_data()
    {
        QTest::addColumn<QString>("text");
        // Left unescaped, '&' would split the query and '#' would start a fragment. The literal
        // "%41" must come back as three characters, not as "A".
        QTest::newRow("reserved characters") << QStringLiteral("a+b & c=d ?x #y %41 /z");
        QTest::newRow("lines and Unicode") << QStringLiteral("Satır bir\nSatır iki 👋\r\nend");
        QTest::newRow("empty") << QString();
    }

    void mailCarriesTheTextAsItsBody()
    {
        QFETCH(QString, text);
        QList<QUrl> opened;
        TextSharer sharer(m_clipboard, [&](const QUrl &url) {
            opened << url;
            return true;
        });

        QVERIFY(sharer.sendByMail(text));

        QCOMPARE(opened.size(), 1);
        const QUrl &url = opened.first();
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QVERIFY(url.path().isEmpty());
        const QUrlQuery query(url);
        QCOMPARE(query.queryItems().size(), 1);
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), text);
        // '+' would read as a space in mail clients, so it must travel encoded.
        QVERIFY(!url.toEncoded().contains('+'));
    }

    void mailWithoutClientIsReported()
    {
        TextSharer sharer(m_clipboard, [](const QUrl &) { return false; });
        // Registered before the call, since messages are matched as they arrive; the test also
        // fails if this one never comes.
        QTest::ignoreMessage(QtInfoMsg, "Share: no mail client accepted the message.");
        QVERIFY(!sharer.sendByMail(QStringLiteral("text")));
    }

private:
    // The desktop's clipboard, as the app's share sheet has it.
    SystemClipboard m_clipboard;
};

QTEST_MAIN(TextSharerTest)
#include "tst_TextSharer.moc"
