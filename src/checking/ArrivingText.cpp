#include "checking/ArrivingText.h"

ArrivingText::ArrivingText(QObject *parent)
    : QObject(parent)
{
    m_publishLater.setSingleShot(true);
    m_publishLater.setTimerType(Qt::PreciseTimer);
    connect(&m_publishLater, &QTimer::timeout, this, &ArrivingText::publish);
}

void ArrivingText::start()
{
    drop();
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
    m_held += added;
    if (m_publishLater.isActive())
        return;
    const auto since = std::chrono::milliseconds(m_sincePublished.isValid() ? m_sincePublished.elapsed() : 0);
    if (!m_sincePublished.isValid() || since >= publishInterval)
        publish();
    else
        m_publishLater.start(publishInterval - since);
}

void ArrivingText::publish()
{
    if (m_held.isEmpty())
        return;
    const QString added = std::exchange(m_held, QString());
    m_text += added;
    m_sincePublished.start();
    emit appended(added);
}

void ArrivingText::stop()
{
    if (!m_isArriving)
        return;
    m_isArriving = false;
    emit isArrivingChanged();
    drop();
    emit restarted();
}

void ArrivingText::drop()
{
    m_publishLater.stop();
    m_sincePublished.invalidate();
    m_text.clear();
    m_held.clear();
}
