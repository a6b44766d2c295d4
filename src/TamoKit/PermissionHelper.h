#pragma once

#include "TamoLocalNetworkBrowser.h"
#include "TamoLocationAuthorization.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

// Whether the host app may use the location and the local network, asking where the platform
// allows it. Status flags change on the main thread only.
class PermissionHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Use PermissionHelper.shared in C++.")
    Q_PROPERTY(bool locationPermissionStatus READ locationPermissionStatus NOTIFY locationPermissionStatusChanged)
    Q_PROPERTY(
        bool localNetworkPermissionStatus READ localNetworkPermissionStatus NOTIFY localNetworkPermissionStatusChanged)
public:
    enum class PermissionType { location, localNetwork };
    Q_ENUM(PermissionType)
    using BrowserFactory = std::function<TamoLocalNetworkBrowser *(QObject *parent)>;

    PermissionHelper(std::unique_ptr<TamoLocationAuthorization> locationManager, BrowserFactory makeBrowser,
                     QObject *parent = nullptr);

    // Qt Positioning and the multicast DNS probe for "_airplay._tcp" in "local"; made on first use.
    static PermissionHelper &shared();

    bool locationPermissionStatus() const { return m_locationPermissionStatus; }
    bool localNetworkPermissionStatus() const { return m_localNetworkPermissionStatus; }

    // Location: `done` runs once the status is known. Local network: the probe is scheduled and
    // `done` runs at once.
    void checkPermission(PermissionType type, const std::function<void()> &done = {});
    void checkLocationPermission(const std::function<void()> &done = {});
    void checkLocalNetworkPermission();

signals:
    void locationPermissionStatusChanged();
    void localNetworkPermissionStatusChanged();

private:
    void setLocation(bool granted);
    void setLocalNetwork(bool granted);

    std::unique_ptr<TamoLocationAuthorization> m_locationManager;
    BrowserFactory m_makeBrowser;
    bool m_locationPermissionStatus = false;
    bool m_localNetworkPermissionStatus = false;
};
