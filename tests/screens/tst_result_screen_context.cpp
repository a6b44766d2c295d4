#include "ResultScreenContext.h"
#include "FakeLanguageIdentifier.h"
#include "FakeSpeechSynthesizer.h"
#include "ForwardingStore.h"
#include "RecordingAnalyticsSink.h"
#include "TemporaryPreferences.h"
#include "assistant/OpenAIService.h"
#include "checking/ResultViewModel.h"
#include "history/ResultHistoryManager.h"
#include "platform/MemoryClipboard.h"
#include "platform/NotificationCenter.h"
#include "speech/TextToSpeechHelper.h"

#include <QNetworkAccessManager>
#include <QtTest>

#include <cstdlib>

#include <sqlite3.h>

namespace {

// The preferences file, with the number of whole elements read from it counted.
class ElementCountingStore final : public ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;
    // Mutable because the read that is counted is a const method.
    mutable int elementReads = 0;

    std::optional<QByteArray> blobListElement(const QString &key, std::int64_t rowId) const override
    {
        ++elementReads;
        return ForwardingStore::blobListElement(key, rowId);
    }
};

// The result is the text in capitals, so a test can tell the original from the result: "good" is
// stored with "GOOD". The last step carries an empty list of issues, which differs from having no
// list.
ResultHistoryModel checkedEntry(const QString &text)
{
    return ResultHistoryModel::created(text, text.toUpper(),
                                       {{text, "Orjinal", std::nullopt, std::nullopt},
                                        {text.toUpper(), "Spell Check", std::nullopt, QList<SpellIssue>{}}});
}

} // namespace

// The result screen's view models, made as the window asks for them, over a real history file.
class ResultScreenContextTest : public QObject {
    Q_OBJECT

    TemporaryPreferences m_preferences;
    QNetworkAccessManager m_session;
    // The service is given the address of m_session, so the session is declared before it; in the
    // same way m_notifications comes before m_speech. The address is on this computer, so a
    // request could not leave it.
    OpenAIService m_service{QStringLiteral("test-key"), &m_session, QUrl(QStringLiteral("http://127.0.0.1:9"))};
    MemoryClipboard m_clipboard;
    RecordingAnalyticsSink m_analytics;
    NotificationCenter m_notifications;
    TextToSpeechHelper m_speech{std::make_shared<FakeSpeechSynthesizer>(), std::make_shared<FakeLanguageIdentifier>(),
                                m_notifications};

    // The history is passed by reference, so the tests declare it before the context and it is
    // destroyed after it.
    std::unique_ptr<ResultScreenContext> contextOn(ResultHistoryManager &history)
    {
        return std::make_unique<ResultScreenContext>(m_service, history, m_clipboard, m_analytics, m_speech,
                                                     m_notifications);
    }

    QString path() const { return m_preferences.folder.filePath(QStringLiteral("Preferences.sqlite")); }

    // Opens a second connection to the file the store is using. A failed check here returns from
    // this helper only, though the test is still marked as failed.
    void runSql(const char *sql)
    {
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path()).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

private slots:
    // The preferences file is shared by all tests in the class, so the history of the previous one
    // is removed first.
    void init() { m_preferences.store->remove(QStringLiteral("HistoryManager")); }

    // Opening an entry reads that entry alone, wherever it stands in a long history.
    void anEntryIsOpenedByItsId()
    {
        QStringList ids;
        {
            ResultHistoryManager history(*m_preferences.store);
            for (int i = 0; i < 200; ++i) {
                history.add(checkedEntry("entry " + QString::number(i)));
                // The newest entry stands at position 0, so prepending keeps ids in the order of
                // the dataset: ids.at(199) belongs to "entry 0".
                ids.prepend(history.dataset().summaryAt(0).id.toString(QUuid::WithoutBraces).toUpper());
            }
        }
        ElementCountingStore counting(*m_preferences.store);
        ResultHistoryManager history(counting);
        auto context = contextOn(history);
        QObject owner;
        // The oldest, the newest and one in the middle. The counter is set back each time, so each
        // opening must cost exactly one element read.
        for (const int position : {199, 0, 100}) {
            counting.elementReads = 0;
            ResultViewModel *opened = context->createResult(ids.at(position), &owner);
            QVERIFY(opened);
            QCOMPARE(opened->result().orjinal, "entry " + QString::number(199 - position));
            QCOMPARE(opened->text(), opened->result().orjinal.toUpper());
            QCOMPARE(counting.elementReads, 1);
        }
        // A well-formed id that is not in the history and a string that is no id at all both give
        // null.
        QVERIFY(!context->createResult(QUuid::createUuid().toString(), &owner));
        QVERIFY(!context->createResult(QStringLiteral("not an id"), &owner));
    }

    // An entry whose stored bytes are damaged (its row still shows) opens no result, so no tool
    // can run on it; the screen says it could not be read, and its bytes stay as they are.
    void aDamagedEntryOpensNoResult()
    {
        QString damagedId;
        QString goodId;
        {
            ResultHistoryManager history(*m_preferences.store);
            history.add(checkedEntry("good"));
            goodId = history.dataset().at(0).idText();
            history.add(checkedEntry("damaged"));
            damagedId = history.dataset().at(0).idText();
        }
        // Cuts the stored entry to its first 30 bytes, which breaks its JSON. The companion values
        // are saved before and put back after, so only the blob differs, whatever the update does
        // to that column. The temporary table belongs to this connection and goes with it.
        runSql(
            "CREATE TEMP TABLE kept AS SELECT id, companion FROM list_element;"
            "UPDATE list_element SET blob = substr(blob, 1, 30) WHERE CAST(blob AS TEXT) LIKE '%\"orjinal\":\"damaged\"%';"
            "UPDATE list_element SET companion = (SELECT companion FROM kept WHERE kept.id = list_element.id);");
        // Taken after the damage, to show at the end that the attempts to open have rewritten
        // nothing.
        const QList<QByteArray> stored = m_preferences.store->blobList(QStringLiteral("HistoryManager")).value();

        // Made only now, so that it meets the damaged bytes rather than an entry it already holds.
        ResultHistoryManager history(*m_preferences.store);
        QCOMPARE(history.dataset().size(), 2); // its row is still listed
        auto context = contextOn(history);
        QObject owner;
        QVERIFY(!context->createResult(damagedId, &owner));
        QVERIFY(context->isUnreadable(damagedId));
        QVERIFY(context->createResult(goodId, &owner));
        QVERIFY(!context->isUnreadable(goodId));
        QVERIFY(!context->isUnreadable(QUuid::createUuid().toString())); // missing, not unreadable
        QCOMPARE(m_preferences.store->blobList(QStringLiteral("HistoryManager")).value(), stored);
    }
};

QTEST_GUILESS_MAIN(ResultScreenContextTest)
#include "tst_result_screen_context.moc"
