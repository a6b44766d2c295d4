#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class ServiceSettings;
class TextSharer;
class QQmlEngine;
class QJSEngine;

// What the settings screen's view models are built on, set once by the application (tests and
// the screenshot renderer bring their own): the service settings, the share actions, the
// catalogue's HTTP session and the way URLs leave the app.
class SettingsScreenContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    SettingsScreenContext(ServiceSettings &serviceSettings, TextSharer &sharer, UrlOpener openURL, QObject *parent = nullptr);

    ServiceSettings &serviceSettings() const { return m_serviceSettings; }
    TextSharer &sharer() const { return m_sharer; }
    QNetworkAccessManager &catalogueSession() { return m_catalogueSession; }
    const UrlOpener &openURL() const { return m_openURL; }

    static void setInstance(SettingsScreenContext *context);
    static SettingsScreenContext &instance();
    static SettingsScreenContext *create(QQmlEngine *, QJSEngine *);

private:
    ServiceSettings &m_serviceSettings;
    TextSharer &m_sharer;
    UrlOpener m_openURL;
    QNetworkAccessManager m_catalogueSession;
};
