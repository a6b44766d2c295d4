#include "checking/ArrivingText.h"

void ArrivingText::start()
{
    m_text.clear();
    emit restarted();
    if (!m_isArriving) {
        m_isArriving = true;
        emit isArrivingChanged();
    }
}

void ArrivingText::append(const QString &added)
{
    if (!m_isArriving || added.isEmpty())
        return;
    m_text += added;
    emit appended(added);
}

void ArrivingText::stop()
{
    if (!m_isArriving)
        return;
    m_isArriving = false;
    emit isArrivingChanged();
    m_text.clear();
    emit restarted();
}
