/*
 * Keeps two flags, for location and for local network access, and signals when one of them
 * changes. Each activation of the application checks location first and starts the network check
 * from its completion callback. Location is answered by the authorization object, at once or after
 * a request; network access is inferred from the states a service browser reports. Both results
 * end in a setter that drops unchanged values.
 */
#include "PermissionHelper.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

PermissionHelper::PermissionHelper(std::unique_ptr<TamoLocationAuthorization> locationManager,
                                   BrowserFactory makeBrowser, QObject *parent)
    : QObject(parent)
    , m_locationManager(std::move(locationManager))
    , m_makeBrowser(std::move(makeBrowser))
{
    // Coming back to the app: check both again. The connection ends with the helper.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // The network check waits for the location answer, so while a location request is still
        // open it does not start.
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                checkLocationPermission([this] { checkPermission(PermissionType::localNetwork); });
        });
    }
}

// Made at the first call and not deleted here. That call should come after the QGuiApplication
// exists, because the constructor connects to its state changes only if it finds one.
PermissionHelper &PermissionHelper::shared()
{
    static auto *helper = new PermissionHelper(std::make_unique<TamoQtLocationAuthorization>(), [](QObject *parent) {
        return new TamoMulticastServiceBrowser(QStringLiteral("_airplay._tcp"), QStringLiteral("local"),
                                               QHostAddress(QStringLiteral("224.0.0.251")), 5353, parent);
    });
    return *helper;
}

// For the local network, done runs before the check has even started, so it says nothing about the
// result; callers learn that from the change signal. For location, done runs after the flag is
// set.
void PermissionHelper::checkPermission(PermissionType type, const std::function<void()> &done)
{
    if (type == PermissionType::location)
        return checkLocationPermission(done);
    QTimer::singleShot(0, this, [this] { checkLocalNetworkPermission(); });
    if (done)
        done();
}

void PermissionHelper::checkLocationPermission(const std::function<void()> &done)
{
    using Status = TamoLocationAuthorization::Status;
    // Captures done by value, because the caller's reference may be gone by the time a pending
    // request is answered.
    const auto finish = [this, done](bool granted) {
        setLocation(granted);
        if (done)
            done();
    };
    switch (m_locationManager->status()) {
    case Status::restricted:
    case Status::denied:
        return finish(false);
    case Status::authorizedAlways:
    case Status::authorizedWhenInUse:
        return finish(true);
    case Status::notDetermined:
        break;
    }
    // The delegate for this one request: the first report decides, later ones change nothing.
    auto connection = std::make_shared<QMetaObject::Connection>();
    // Both are shared pointers because the slot outlives this call, and because the connection
    // handle is assigned only after the lambda has copied its pointer. Checks that overlap have a
    // flag and a connection each, so one report can finish them all.
    auto hasCompletedCallback = std::make_shared<bool>(false);
    *connection = connect(m_locationManager.get(), &TamoLocationAuthorization::authorizationChanged, this,
                          [connection, hasCompletedCallback, finish](Status status) {
                              if (*hasCompletedCallback)
                                  return;
                              *hasCompletedCallback = true;
                              QObject::disconnect(*connection);
                              finish(status == Status::authorizedAlways || status == Status::authorizedWhenInUse);
                          });
    // Must follow the connect, so that a report sent from within the request is not missed.
    m_locationManager->requestWhenInUse();
}

void PermissionHelper::checkLocalNetworkPermission()
{
    if (!m_makeBrowser)
        return;
    // The browser is not kept track of or cancelled, and no time limit is set: the flag stays
    // false until a browser reports ready. One that has answered for good goes, with its socket
    // (on the desktop a check runs at every activation of the window).
    TamoLocalNetworkBrowser *browser = m_makeBrowser(this);
    QPointer<PermissionHelper> helper(this);
    connect(browser, &TamoLocalNetworkBrowser::stateChanged, this,
            [helper, browser](TamoLocalNetworkBrowser::State state) {
                // Waiting is not final: the flag goes to false but the browser stays, and a later
                // ready sets it to true. The deletion is deferred because the browser is still
                // emitting this signal.
                if (state == TamoLocalNetworkBrowser::State::ready || state == TamoLocalNetworkBrowser::State::failed)
                    browser->deleteLater();
                if (!helper)
                    return;
                if (state == TamoLocalNetworkBrowser::State::ready)
                    helper->setLocalNetwork(true);
                else if (state == TamoLocalNetworkBrowser::State::failed
                         || state == TamoLocalNetworkBrowser::State::waiting)
                    helper->setLocalNetwork(false);
            });
    // Started once the slot is connected, so that a state reported during start() is seen.
    browser->start();
}

// The flag is stored before the signal goes out, so slots that read it back get the new value.
void PermissionHelper::setLocation(bool granted)
{
    if (granted == m_locationPermissionStatus)
        return;
    m_locationPermissionStatus = granted;
    emit locationPermissionStatusChanged();
}

void PermissionHelper::setLocalNetwork(bool granted)
{
    if (granted == m_localNetworkPermissionStatus)
        return;
    m_localNetworkPermissionStatus = granted;
    emit localNetworkPermissionStatusChanged();
}
