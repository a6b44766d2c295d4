// The pieces that read an answer as it streams in: the event stream's framing, the Responses
// API's events, and the check answer's "corrected" text read from its growing JSON. Each is fed
// the same bytes cut at every possible place, since the network cuts them anywhere.
#include "assistant/ResponseEventStream.h"
#include "assistant/ServerSentEventReader.h"
#include "assistant/ResponsesWireModel.h"
#include "assistant/StreamedStringField.h"

#include "StandInResponsesServer.h"

#include <QTest>

#include <nlohmann/json.hpp>

namespace {

using Event = ServerSentEventReader::Event;

// The events of `stream` fed in two reads cut at `cut`.
QList<Event> eventsCutAt(const QByteArray &stream, qsizetype cut)
{
    // A fresh reader for each cut, so the only state carried over is what the first read left
    // unfinished. At either end of the range one of the two reads is empty, which must do no harm.
    ServerSentEventReader reader;
    QList<Event> events = reader.feed(stream.first(cut));
    events += reader.feed(stream.sliced(cut));
    return events;
}

// One event of the stream, with "type" set in its data.
QByteArray sseEvent(const QByteArray &type, const nlohmann::ordered_json &data = nlohmann::ordered_json::object())
{
    // Gives the event as bytes, so that a row can hold it and raw() can later place it in a longer
    // stream.
    return ResponsesEvents().event(type, data).toBytes();
}

} // namespace

// Each reader is tested in the same way: feed the input in two pieces, check that the state after
// the first piece is a valid beginning, then check that the final result does not depend on the
// cut. A failure at a single cut points to state lost between two calls of feed().
class StreamedAnswerTest : public QObject {
    Q_OBJECT

private slots:
    // The first four rows say the same thing in different spellings and share one expected list.
    // Two data lines in one event are joined by a line feed, so x and y become "x\ny".
    void eventsAreFramedHoweverTheBytesAreCut_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QList<Event>>("events");
        const QList<Event> two = {{"a", "1"}, {"b", "x\ny"}};
        QTest::newRow("LF") << QByteArray("event: a\ndata: 1\n\nevent: b\ndata: x\ndata: y\n\n") << two;
        // A cut between CR and LF must not count as two line ends. Otherwise the LF after "data:
        // x" would look like a blank line and end event b with only "x".
        QTest::newRow("CR LF") << QByteArray("event: a\r\ndata: 1\r\n\r\nevent: b\r\ndata: x\r\ndata: y\r\n\r\n")
                               << two;
        // A lone CR ends a line too. As the stream stops right after the last one, the reader must
        // deliver the event at once instead of waiting to see whether an LF follows.
        QTest::newRow("CR") << QByteArray("event: a\rdata: 1\r\revent: b\rdata: x\rdata: y\r\r") << two;
        // The comment ": ping" is followed by a blank line but has no data, so it must not produce
        // an event.
        QTest::newRow("comments, other fields, no space after the colon") << QByteArray(
            ": keep-alive\nid: 7\nretry: 100\nevent:a\ndata:1\n\n: ping\n\nevent: b\ndata: x\ndata: y\n\n")
                                                                          << two;
        // The mark must be skipped even when it is cut into single bytes. An event without a name
        // is called "message". The literal is split because "\xBF" would otherwise take the d and
        // a of "data" as further hex digits.
        QTest::newRow("byte order mark, unnamed event") << QByteArray("\xEF\xBB\xBF"
                                                                      "data: {}\n\n")
                                                        << QList<Event>{{"message", "{}"}};
        // No data line at all means no event, whereas an empty data line gives an event with empty
        // data.
        QTest::newRow("an event without data is dropped")
            << QByteArray("event: a\n\nevent: b\ndata:\n\n") << QList<Event>{{"b", ""}};
        // Only a blank line completes an event, so a stream that stops before it must not pass on
        // a possibly partial one.
        QTest::newRow("unended last event is held")
            << QByteArray("event: a\ndata: 1\n\nevent: b\ndata: 2\n") << QList<Event>{{"a", "1"}};
    }
    void eventsAreFramedHoweverTheBytesAreCut()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QList<Event>, events);
        // The range includes both ends, so the whole stream also arrives in a single read.
        for (qsizetype cut = 0; cut <= stream.size(); ++cut)
            QCOMPARE(eventsCutAt(stream, cut), events);
        // And one byte at a time.
        ServerSentEventReader reader;
        QList<Event> dripped;
        // The view points at the loop variable and is only good during the call, so the reader has
        // to copy the bytes it wants to keep.
        for (const char byte : stream)
            dripped += reader.feed(QByteArrayView(&byte, 1));
        QCOMPARE(dripped, events);
    }

    // The text grows with each delta; the completed event's response is the answer's JSON.
    void theTextGrowsAndTheCompletedResponseEndsIt()
    {
        const QString text = QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                               "e \xF0\x9F\x98\x80"); // multi-byte
        // The text arrives in two deltas, "Gr" and the rest. Everything between and after them
        // must leave it alone: a comment, an unknown event that also has a "delta" key, the done
        // event with its own text, and a delta that comes after completion.
        const QByteArray stream = ResponsesEvents()
                                      .created()
                                      .event("response.in_progress")
                                      .delta("Gr")
                                      .raw(": comment\n\n")
                                      .event("response.something_new", {{"delta", "no"}})
                                      .delta(text.sliced(2))
                                      .event("response.output_text.done", {{"text", "ignored"}})
                                      .completed()
                                      .delta("after the end")
                                      .toBytes();
        for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
            ResponseEventStream reader;
            reader.feed(stream.first(cut));
            // After the first piece the text may lag behind but must never be wrong. Decoding half
            // of a multi-byte character would put a replacement character in it and break the
            // prefix.
            QVERIFY(QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                      "e \xF0\x9F\x98\x80")
                        .startsWith(reader.text()));
            reader.feed(stream.sliced(cut));
            QCOMPARE(reader.text(),
                     QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                       "e \xF0\x9F\x98\x80"));
            // A successful outcome holds the response as JSON bytes, which the ordinary response
            // decoder must accept. Its text has to equal the one collected from the deltas.
            const auto outcome = reader.finish();
            QVERIFY(outcome);
            const auto response = OpenAIResponse::fromJsonBytes(*outcome);
            QVERIFY(response);
            QCOMPARE(response->outputText(), reader.text());
        }
    }

    // Each ending is raw bytes, paired with the message a user would see.
    void terminalEventsOtherThanCompletedAreFailures_data()
    {
        QTest::addColumn<QByteArray>("ending");
        QTest::addColumn<QString>("description");
        QTest::newRow("incomplete") << sseEvent(
            "response.incomplete", {{"response", {{"incomplete_details", {{"reason", "max_output_tokens"}}}}}})
                                    << "An unknown error occurred: the answer was cut short";
        QTest::newRow("failed with the service's message")
            << sseEvent("response.failed",
                        {{"response", {{"error", {{"code", "model_error"}, {"message", "The model crashed."}}}}}})
            << "An unknown error occurred: The model crashed.";
        // The code selects the message here, and the service's own wording is dropped; in the
        // failed row above, with the code model_error, that wording is passed on.
        QTest::newRow("error: rate limit")
            << sseEvent("error", {{"code", "rate_limit_exceeded"}, {"message", "Slow down."}})
            << "Rate limited by OpenAI. Please try again shortly.";
        QTest::newRow("error: key") << sseEvent("error", {{"code", "invalid_api_key"}, {"message", "x"}})
                                    << "The OpenAI API key is missing or invalid.";
        QTest::newRow("error: server") << sseEvent("error", {{"code", "server_error"}, {"message", "x"}})
                                       << "OpenAI server error (status 500).";
        // This ending breaks off inside a data line, with no blank line to complete the event, so
        // it never becomes a delta or a terminal event.
        QTest::newRow("cut before a terminal event") << QByteArray("event: response.output_text.delta\ndata: {\"de")
                                                     << "The connection closed before the answer was complete.";
        QTest::newRow("completed without a response")
            << sseEvent("response.completed", {{"type", "response.completed"}})
            << "Failed to decode OpenAI response: the completed event has no response";
    }
    void terminalEventsOtherThanCompletedAreFailures()
    {
        QFETCH(QByteArray, ending);
        QFETCH(QString, description);
        ResponseEventStream reader;
        // A completed event follows the ending on purpose: once the answer has failed, it must not
        // turn into a success.
        reader.feed(ResponsesEvents().delta("Half an ans").raw(ending).completed().toBytes());
        // The text received before the failure stays available.
        QCOMPARE(reader.text(), QString("Half an ans"));
        const auto outcome = reader.finish();
        QVERIFY(!outcome);
        QCOMPARE(describe(outcome.error()), description);
    }

    // The "corrected" text of a check answer, read from its JSON while it arrives, cut anywhere.
    void correctedTextIsReadFromTheGrowingAnswer_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("corrected");
        QTest::newRow("first key") << "{\"corrected\":\"Hello, world.\",\"issues\":[]}"
                                   << "Hello, world.";
        // Brackets and escaped quotes inside strings must not upset the nesting count, and the
        // "corrected" key inside "note" must be ignored, since only the outermost object's key
        // counts.
        QTest::newRow("after nested values with brackets and quotes in strings")
            << "{\"issues\":[{\"original\":\"a \\\"corrected\\\": {[\",\"replacement\":\"}]\"}],\"note\":{\"corrected\":\"no\"},\"corrected\":\"Yes.\"}"
            << "Yes.";
        QTest::newRow("escapes") << "{\"corrected\":\"Line\\none\\t\\\"two\\\" \\\\ \\/ end\"}"
                                 << "Line\none\t\"two\" \\ / end";
        QTest::newRow("unicode escapes and a surrogate pair")
            << "{\"corrected\":\"caf\\u00e9 \\ud83d\\ude00!\"}" << QString::fromUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80!");
        // Anything before the opening brace is skipped, and so is what follows the object.
        QTest::newRow("code fence before the object") << "```json\n{\"corrected\": \"Fenced.\"}\n```"
                                                      << "Fenced.";
        // Keys are compared whole, so "uncorrected" does not match by its ending.
        QTest::newRow("a key that only ends like it") << "{\"uncorrected\":\"x\",\"corrected\":\"y\"}"
                                                      << "y";
    }
    void correctedTextIsReadFromTheGrowingAnswer()
    {
        QFETCH(QString, json);
        QFETCH(QString, corrected);
        // Cuts are counted in UTF-16 units of the JSON text, so they also fall inside escapes,
        // such as between a backslash and its n.
        for (qsizetype cut = 0; cut <= json.size(); ++cut) {
            StreamedStringField field(QStringLiteral("corrected"));
            field.feed(QStringView(json).first(cut));
            // Never more than the answer holds, never half a character.
            QVERIFY2(corrected.startsWith(field.value()), qPrintable(QString::number(cut)));
            // A high surrogate at the end would be half of a pair, which cannot be displayed.
            QVERIFY(field.value().isEmpty() || !field.value().back().isHighSurrogate());
            field.feed(QStringView(json).sliced(cut));
            QCOMPARE(field.value(), corrected);
        }
    }
};

// Creates only a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(StreamedAnswerTest)
#include "tst_StreamedAnswer.moc"
