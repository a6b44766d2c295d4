#include "assistant/StreamedStringField.h"

#include <utility>

StreamedStringField::StreamedStringField(QString key)
    : m_key(std::move(key))
{
}

bool StreamedStringField::feed(QStringView piece)
{
    const qsizetype before = m_value.size();
    for (const QChar ch : piece) {
        const char16_t c = ch.unicode();
        switch (m_state) {
        case State::beforeObject:
            if (c == u'{') {
                m_state = State::betweenTokens;
                m_depth = 1;
                m_expectKey = true;
            }
            break;
        case State::betweenTokens:
            if (c == u'"') {
                m_state = State::inString;
                m_readingKey = m_depth == 1 && m_expectKey;
                m_inWantedValue = m_depth == 1 && !m_expectKey && m_valueIsWanted;
                m_keyRead.clear();
            } else if (c == u'{' || c == u'[') {
                ++m_depth;
            } else if (c == u'}' || c == u']') {
                --m_depth;
            } else if (c == u':' && m_depth == 1) {
                m_expectKey = false;
                m_valueIsWanted = m_lastKey == m_key;
            } else if (c == u',' && m_depth == 1) {
                m_expectKey = true;
                m_valueIsWanted = false;
            }
            break;
        case State::inString:
            if (c == u'\\')
                m_state = State::afterEscape;
            else if (c == u'"')
                endString();
            else
                appendToString(c);
            break;
        case State::afterEscape:
            m_state = State::inString;
            switch (c) {
            case u'n':
                appendToString(u'\n');
                break;
            case u't':
                appendToString(u'\t');
                break;
            case u'r':
                appendToString(u'\r');
                break;
            case u'b':
                appendToString(u'\b');
                break;
            case u'f':
                appendToString(u'\f');
                break;
            case u'u':
                m_state = State::inUnicodeEscape;
                m_hexDigits = 0;
                m_hexValue = 0;
                break;
            default: // \" \\ \/ and anything the full parser would refuse
                appendToString(c);
            }
            break;
        case State::inUnicodeEscape: {
            const int digit = QChar::fromUcs2(c).isDigit() ? c - u'0'
                : (c >= u'a' && c <= u'f')                 ? c - u'a' + 10
                : (c >= u'A' && c <= u'F')                 ? c - u'A' + 10
                                                           : -1;
            if (digit < 0) { // not an escape after all: leave it, read on
                m_state = State::inString;
                break;
            }
            m_hexValue = char16_t((m_hexValue << 4) | digit);
            if (++m_hexDigits == 4) {
                m_state = State::inString;
                appendToString(m_hexValue);
            }
            break;
        }
        }
    }
    return m_value.size() != before;
}

void StreamedStringField::appendToString(char32_t c)
{
    if (m_readingKey) {
        m_keyRead.append(QChar(char16_t(c)));
        return;
    }
    if (!m_inWantedValue)
        return;
    // A high surrogate is held until its low half has arrived, so that the value never ends in
    // half a character.
    if (QChar::isHighSurrogate(c)) {
        m_pendingHighSurrogate = char16_t(c);
        return;
    }
    if (m_pendingHighSurrogate != 0) {
        if (QChar::isLowSurrogate(c))
            m_value.append(QChar(m_pendingHighSurrogate));
        m_pendingHighSurrogate = 0;
    }
    m_value.append(QChar(char16_t(c)));
}

void StreamedStringField::endString()
{
    m_state = State::betweenTokens;
    if (m_readingKey) {
        m_lastKey = m_keyRead;
        m_readingKey = false;
    }
    m_inWantedValue = false;
    m_pendingHighSurrogate = 0;
}
