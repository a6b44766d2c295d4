#include "desktop/SingleInstance.h"

#include "desktop/ApplicationBus.h"
#include "desktop/DesktopRequests.h"
#include "desktop/LaunchPlatformData.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace {

// How long a start waits for the instance it started to take its name: a cold start on a loaded
// machine, with room to spare. It only bounds a failure; a working start answers far sooner.
constexpr int instanceStartTimeoutMs = 30000;
// How long a request waits for the running instance's answer, which it gives before doing the work.
constexpr int requestTimeoutMs = 10000;

bool isCheck(SingleInstance::Request request)
{
    return request == SingleInstance::Request::checkSelection || request == SingleInstance::Request::checkClipboard;
}

} // namespace

SingleInstance::~SingleInstance()
{
    if (m_registered)
        QDBusConnection::sessionBus().unregisterObject(ApplicationBus::objectPath);
}

SingleInstance::Outcome SingleInstance::start(Request request, const QString &program,
                                              const QStringList &backgroundArguments)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        m_error = bus.lastError().message();
        return Outcome::noBus;
    }
    QDBusConnectionInterface *daemon = bus.interface();
    if (isCheck(request)) {
        if (!daemon->isServiceRegistered(ApplicationBus::serviceName).value()
            && !startInBackground(program, backgroundArguments))
            return Outcome::failed;
        return handOver(request);
    }

    // The object is in place before the name is ours, so that no call finds the name without it.
    m_registered = bus.registerObject(ApplicationBus::objectPath, &m_object, QDBusConnection::ExportAllSlots);
    if (!m_registered) {
        m_error = QStringLiteral("cannot register %1 on the session bus").arg(ApplicationBus::objectPath);
        return Outcome::noBus;
    }
    const auto claimed
        = daemon->registerService(ApplicationBus::serviceName, QDBusConnectionInterface::DontQueueService,
                                  QDBusConnectionInterface::DontAllowReplacement);
    if (claimed.isValid() && claimed.value() == QDBusConnectionInterface::ServiceRegistered)
        return Outcome::primary;
    bus.unregisterObject(ApplicationBus::objectPath);
    m_registered = false;
    if (!claimed.isValid() && claimed.error().type() != QDBusError::NoError
        && !daemon->isServiceRegistered(ApplicationBus::serviceName).value()) {
        m_error = claimed.error().message();
        return Outcome::noBus;
    }
    // Started hidden while the app runs: it is there already, nothing to ask of it.
    if (request == Request::background)
        return Outcome::handedOver;
    return handOver(request);
}

SingleInstance::Outcome SingleInstance::handOver(Request request)
{
    QDBusMessage call;
    const QVariantMap platformData = LaunchPlatformData::fromEnvironment();
    if (request == Request::showWindow) {
        call = QDBusMessage::createMethodCall(ApplicationBus::serviceName, ApplicationBus::objectPath,
                                              ApplicationBus::interfaceName, QStringLiteral("Activate"));
        call << platformData;
    } else {
        call = QDBusMessage::createMethodCall(ApplicationBus::serviceName, ApplicationBus::objectPath,
                                              ApplicationBus::interfaceName, QStringLiteral("ActivateAction"));
        const QString action = request == Request::checkSelection ? DesktopRequests::checkSelectionAction
                                                                  : DesktopRequests::checkClipboardAction;
        call << action << QVariantList() << platformData;
    }
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, requestTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        m_error = QStringLiteral("the running Quelmark did not take the request: %1").arg(reply.errorMessage());
        return Outcome::failed;
    }
    return Outcome::handedOver;
}

bool SingleInstance::startInBackground(const QString &program, const QStringList &arguments)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusServiceWatcher watcher(ApplicationBus::serviceName, bus, QDBusServiceWatcher::WatchForRegistration);
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);

    QProcess instance;
    instance.setProgram(program);
    instance.setArguments(arguments);
    instance.setStandardInputFile(QProcess::nullDevice());
    // It outlives this command: it keeps no folder of the caller's in use (a mount, a build tree).
    instance.setWorkingDirectory(QDir::homePath());
    if (!instance.startDetached()) {
        m_error = QStringLiteral("cannot start %1 in the background").arg(program);
        return false;
    }
    // Watching began before the start, so a name taken meanwhile is seen here or by the watcher.
    if (bus.interface()->isServiceRegistered(ApplicationBus::serviceName).value())
        return true;
    timeout.start(instanceStartTimeoutMs);
    loop.exec();
    if (bus.interface()->isServiceRegistered(ApplicationBus::serviceName).value())
        return true;
    m_error = QStringLiteral("Quelmark, started in the background, did not answer on the session bus");
    return false;
}
