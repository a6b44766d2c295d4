#include "desktop/ApplicationBusObject.h"

#include "desktop/DesktopRequests.h"
#include "desktop/LaunchPlatformData.h"
#include "platform/LogCategories.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>

#include <unistd.h>

bool ApplicationBusObject::ready()
{
    // The session bus admits this user's processes only; a caller of another user (a bus set up to
    // allow more) is refused all the same, as the requests act on this user's text and windows.
    const auto callerUid = connection().interface()->serviceUid(message().service());
    if (!callerUid.isValid() || callerUid.value() != ::getuid()) {
        sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Only this user's programs may ask Quelmark"));
        return false;
    }
    if (m_requests)
        return true;
    sendErrorReply(QDBusError::Failed, QStringLiteral("Quelmark is still starting"));
    return false;
}

void ApplicationBusObject::Activate(const QVariantMap &platformData)
{
    if (!ready())
        return;
    qCInfo(lcDesktop, "Desktop request: activate");
    LaunchPlatformData::adopt(platformData);
    emit m_requests->activateRequested();
}

void ApplicationBusObject::Open(const QStringList &uris, const QVariantMap &platformData)
{
    Q_UNUSED(uris)
    Q_UNUSED(platformData)
    sendErrorReply(QDBusError::NotSupported, QStringLiteral("Quelmark opens no files; paste or drop a text instead."));
}

void ApplicationBusObject::ActivateAction(const QString &name, const QVariantList &parameter,
                                          const QVariantMap &platformData)
{
    Q_UNUSED(parameter)
    if (name != DesktopRequests::checkSelectionAction && name != DesktopRequests::checkClipboardAction) {
        // The caller's name is shown as text only, and no longer than a name of ours could be.
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("No action named \"%1\"").arg(name.left(64)));
        return;
    }
    if (!ready())
        return;
    LaunchPlatformData::adopt(platformData);
    m_requests->requestAction(name);
}
