#include "SettingsScreenContext.h"

#include <QQmlEngine>

namespace {
SettingsScreenContext *qmlInstance = nullptr;
}

SettingsScreenContext::SettingsScreenContext(ServiceSettings &serviceSettings, TextSharer &sharer, UrlOpener openURL, QObject *parent)
    : QObject(parent), m_serviceSettings(serviceSettings), m_sharer(sharer), m_openURL(std::move(openURL))
{
}

void SettingsScreenContext::setInstance(SettingsScreenContext *context)
{
    qmlInstance = context;
}

SettingsScreenContext &SettingsScreenContext::instance()
{
    Q_ASSERT_X(qmlInstance, "SettingsScreenContext", "setInstance must run before the settings screen opens");
    return *qmlInstance;
}

SettingsScreenContext *SettingsScreenContext::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}
