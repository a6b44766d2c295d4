/*
 * Drives the permission helper through its two injected parts: a scripted location authorization
 * and a factory for the local network browser. The location tests check when the callback runs and
 * whether a request is made, for settled and undecided statuses. The network tests send a real
 * datagram over loopback or make sending impossible, then watch the permission flag and the
 * removal of the browser. Network results arrive through the event loop, so those tests have to
 * let it run.
 */
#include "PermissionHelper.h"

#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

namespace {

// The location authorization as a platform reports it, scripted by the test.
class ScriptedLocationAuthorization final : public TamoLocationAuthorization {
public:
    explicit ScriptedLocationAuthorization(Status status)
        : m_status(status)
    {
    }
    Status status() const override { return m_status; }
    void requestWhenInUse() override { ++requests; }
    void report(Status status)
    {
        // The status is stored before the signal goes out, so a receiver that calls status() sees
        // the same value as the signal's argument.
        m_status = status;
        emit authorizationChanged(status);
    }
    int requests = 0;

private:
    Status m_status;
};

using Status = TamoLocationAuthorization::Status;

} // namespace

class PermissionHelperTest : public QObject {
    Q_OBJECT
private slots:
    void knownLocationStatusNeedsNoRequest_data();
    void knownLocationStatusNeedsNoRequest();
    void firstReportAfterTheRequestDecides();
    void localNetworkProbeOnThisComputer();
    void localNetworkProbeThatCannotSend();
};

void PermissionHelperTest::knownLocationStatusNeedsNoRequest_data()
{
    // These four statuses are already decided; notDetermined, the one that leads to a request, has
    // its own test below.
    QTest::addColumn<Status>("status");
    QTest::addColumn<bool>("granted");
    QTest::newRow("denied") << Status::denied << false;
    QTest::newRow("restricted") << Status::restricted << false;
    QTest::newRow("always") << Status::authorizedAlways << true;
    QTest::newRow("when in use") << Status::authorizedWhenInUse << true;
}

void PermissionHelperTest::knownLocationStatusNeedsNoRequest()
{
    QFETCH(Status, status);
    QFETCH(bool, granted);
    auto location = std::make_unique<ScriptedLocationAuthorization>(status);
    // Ownership moves to the helper on the next line, so this plain pointer is kept to inspect the
    // script and is valid while the helper lives. The empty second argument leaves out the browser
    // factory, which a location check does not need.
    ScriptedLocationAuthorization *scripted = location.get();
    PermissionHelper helper(std::move(location), {});
    bool done = false;
    helper.checkPermission(PermissionHelper::PermissionType::location, [&] { done = true; });
    // No event loop runs in between, so the callback must have been called before checkPermission
    // returned.
    QVERIFY(done);
    QCOMPARE(helper.locationPermissionStatus(), granted);
    QCOMPARE(scripted->requests, 0);
}

void PermissionHelperTest::firstReportAfterTheRequestDecides()
{
    auto location = std::make_unique<ScriptedLocationAuthorization>(Status::notDetermined);
    ScriptedLocationAuthorization *scripted = location.get();
    PermissionHelper helper(std::move(location), {});
    // A counter instead of a flag, so that a second call of the callback on the later report would
    // be noticed.
    int done = 0;
    helper.checkLocationPermission([&] { ++done; });
    QCOMPARE(scripted->requests, 1);
    QCOMPARE(done, 0); // waits for the answer
    scripted->report(Status::authorizedWhenInUse);
    QCOMPARE(done, 1);
    QVERIFY(helper.locationPermissionStatus());
    scripted->report(Status::denied); // a later report changes nothing for that request
    QCOMPARE(done, 1);
    QVERIFY(helper.locationPermissionStatus());
}

void PermissionHelperTest::localNetworkProbeOnThisComputer()
{
    QUdpSocket listener;
    // Port 0 lets the system pick a free port, which avoids clashes with other programs; the probe
    // is then aimed at the port actually bound.
    QVERIFY(listener.bind(QHostAddress::LocalHost, 0));
    const quint16 port = listener.localPort();
    // The factory passes on the parent it is given, which makes the browser a child of the helper
    // and lets findChildren see it at the end.
    PermissionHelper helper(std::make_unique<ScriptedLocationAuthorization>(Status::denied), [port](QObject *parent) {
        return new TamoMulticastServiceBrowser(QStringLiteral("_airplay._tcp"), QStringLiteral("local"),
                                               QHostAddress::LocalHost, port, parent);
    });
    bool returned = false;
    helper.checkPermission(PermissionHelper::PermissionType::localNetwork, [&] { returned = true; });
    // For the local network the callback does not wait for the outcome: it has run while the flag
    // is still false.
    QVERIFY(returned);
    QVERIFY(!helper.localNetworkPermissionStatus()); // scheduled, not yet run
    QTRY_VERIFY(helper.localNetworkPermissionStatus());
    QTRY_VERIFY(listener.hasPendingDatagrams());
    QByteArray datagram(int(listener.pendingDatagramSize()), '\0');
    listener.readDatagram(datagram.data(), datagram.size());
    QCOMPARE(datagram, TamoMulticastServiceBrowser::question(QStringLiteral("_airplay._tcp"), QStringLiteral("local")));
    // In the question each label follows its length: 8 for "_airplay", 4 for "_tcp", 5 for
    // "local". Spelling the bytes out checks the encoding independently of question(), which the
    // comparison above relies on.
    QVERIFY(datagram.contains("\x08_airplay\x04_tcp\x05local\x00"));
    // Its answer given, the probe goes with its socket.
    QTRY_VERIFY(helper.findChildren<TamoLocalNetworkBrowser *>().isEmpty());
}

void PermissionHelperTest::localNetworkProbeThatCannotSend()
{
    // An IPv6 target from an IPv4 socket cannot be reached: the browser fails, the flag stays false.
    PermissionHelper helper(std::make_unique<ScriptedLocationAuthorization>(Status::denied), [](QObject *parent) {
        return new TamoMulticastServiceBrowser(QStringLiteral("_airplay._tcp"), QStringLiteral("local"),
                                               QHostAddress::LocalHostIPv6, 9, parent);
    });
    QSignalSpy changed(&helper, &PermissionHelper::localNetworkPermissionStatusChanged);
    helper.checkLocalNetworkPermission();
    // A change that must not happen cannot be polled for, so the test waits a fixed time with the
    // event loop running, giving a wrong signal the chance to arrive.
    QTest::qWait(200);
    QVERIFY(!helper.localNetworkPermissionStatus());
    QCOMPARE(changed.count(), 0);
    // A failed browser is removed as well, not just one that succeeded.
    QTRY_VERIFY(helper.findChildren<TamoLocalNetworkBrowser *>().isEmpty());
}

QTEST_MAIN(PermissionHelperTest)
#include "tst_permission_helper.moc"
