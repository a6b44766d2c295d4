#include "ArrivedPart.h"

void ArrivedPart::setSource(ArrivingText *source)
{
    if (source == m_source)
        return;
    disconnect(m_restarted);
    m_source = source;
    // A text started afresh may be as long as the one before it.
    if (source)
        m_restarted = connect(source, &ArrivingText::restarted, this, &ArrivedPart::textChanged);
    emit sourceChanged();
    emit textChanged();
}

void ArrivedPart::setLength(int length)
{
    if (length == m_length)
        return;
    m_length = length;
    emit textChanged();
}

QString ArrivedPart::text() const
{
    return m_source ? m_source->part(0, m_length) : QString();
}
