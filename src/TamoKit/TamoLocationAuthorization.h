#pragma once

#include <QObject>

#include <memory>

class QGeoPositionInfoSource;

// The platform's location authorization as the permission helper needs it: the current status,
// and a request for use while the app is in use whose answer arrives as authorizationChanged.
class TamoLocationAuthorization : public QObject {
    Q_OBJECT
public:
    enum class Status { notDetermined, restricted, denied, authorizedAlways, authorizedWhenInUse };
    Q_ENUM(Status)

    using QObject::QObject;
    virtual Status status() const = 0;
    virtual void requestWhenInUse() = 0;

signals:
    void authorizationChanged(TamoLocationAuthorization::Status status);
};

// Qt Positioning's view of it: no position source means restricted; a source that reports an
// access error is denied; a delivered position means authorized while in use; before either,
// nothing is determined. A request asks the source for one position.
class TamoQtLocationAuthorization final : public TamoLocationAuthorization {
    Q_OBJECT
public:
    explicit TamoQtLocationAuthorization(QObject *parent = nullptr);
    ~TamoQtLocationAuthorization() override;

    Status status() const override { return m_status; }
    void requestWhenInUse() override;

private:
    void report(Status status);

    QGeoPositionInfoSource *m_source = nullptr;
    Status m_status = Status::notDetermined;
};
