#include "desktop/ApplicationBusObject.h"

#include "desktop/DesktopRequests.h"
#include "desktop/LaunchPlatformData.h"
#include "platform/LogCategories.h"

#include <QDBusError>

bool ApplicationBusObject::ready()
{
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
