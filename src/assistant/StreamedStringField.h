#pragma once

#include <QString>
#include <QStringView>

// Reads one string value of a JSON object while the object's text is still arriving, piece by
// piece, each piece read once: the text of the top-level key `key` as far as it has come. Keys
// may come in any order, other values (nested objects, arrays, strings with brackets and quotes
// in them) are skipped, and an escape or a "\u" surrogate pair cut between two pieces is read
// when its end arrives. Anything before the object's opening brace (a code fence) is skipped.
// Meant for showing an answer as it is written; the finished answer is read by the full parser.
class StreamedStringField {
public:
    explicit StreamedStringField(QString key);

    // Reads the next piece; true when the value grew.
    bool feed(QStringView piece);

    const QString &value() const { return m_value; }

private:
    enum class State {
        beforeObject,
        betweenTokens, // inside an object or array, outside any string
        inString, // inside a key or a value string
        afterEscape, // a backslash was read inside a string
        inUnicodeEscape, // reading the four hex digits of \uXXXX
    };

    void endString();
    void appendToString(char32_t c);

    const QString m_key;
    QString m_value;
    State m_state = State::beforeObject;
    int m_depth = 0; // objects and arrays open
    bool m_expectKey = false; // at depth 1, the next string is a key
    bool m_valueIsWanted = false; // the value after the colon belongs to our key
    bool m_inWantedValue = false; // the string being read is our key's value
    bool m_readingKey = false;
    QString m_keyRead; // the key being read (at depth 1)
    QString m_lastKey; // the key whose value comes next
    int m_hexDigits = 0;
    char16_t m_hexValue = 0;
    char16_t m_pendingHighSurrogate = 0;
};
