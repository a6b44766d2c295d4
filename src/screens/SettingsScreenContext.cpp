#include "SettingsScreenContext.h"

#include <QQmlEngine>

SettingsScreenContext::SettingsScreenContext(ServiceSettings &serviceSettings, TextSharer &sharer, UrlOpener openURL, QObject *parent)
    : QObject(parent), m_serviceSettings(serviceSettings), m_sharer(sharer), m_openURL(std::move(openURL))
{
}
