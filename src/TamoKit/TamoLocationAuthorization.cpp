/*
 * Derives an authorization status from what Qt's position source reports: a request asks for one
 * position, and the resulting signal is translated by report. Without a source the status is
 * restricted from the start.
 */
#include "TamoLocationAuthorization.h"

#include <QGeoPositionInfoSource>

TamoQtLocationAuthorization::TamoQtLocationAuthorization(QObject *parent)
    : TamoLocationAuthorization(parent)
    , m_source(QGeoPositionInfoSource::createDefaultSource(this))
{
    if (!m_source) {
        m_status = Status::restricted;
        return;
    }
    // An access error raised during creation came before the connections below, so it is picked up
    // here.
    if (m_source->error() == QGeoPositionInfoSource::AccessError)
        m_status = Status::denied;
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, [this] { report(Status::authorizedWhenInUse); });
    connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
        // No position in time says nothing about permission: the next check asks again.
        if (error == QGeoPositionInfoSource::UpdateTimeoutError)
            report(Status::notDetermined);
        else
            report(error == QGeoPositionInfoSource::AccessError ? Status::denied : Status::restricted);
    });
}

TamoQtLocationAuthorization::~TamoQtLocationAuthorization() = default;

void TamoQtLocationAuthorization::requestWhenInUse()
{
    if (!m_source)
        return report(Status::restricted);
    // The timeout is in milliseconds.
    m_source->requestUpdate(30000);
}

void TamoQtLocationAuthorization::report(Status status)
{
    // Stored before the signal, so a slot that calls status() sees the new value.
    m_status = status;
    emit authorizationChanged(status);
}
