#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

// The QML engine's HTTP sessions with a disk cache, so that remote images (the catalogue's app
// icons) load once and stay cached across runs.
class ImageCacheNetworkFactory : public QQmlNetworkAccessManagerFactory {
public:
    explicit ImageCacheNetworkFactory(const QString &cacheFolder);

    // $XDG_CACHE_HOME/Quelmark/images
    static QString defaultFolder();

    QNetworkAccessManager *create(QObject *parent) override;

private:
    const QString m_cacheFolder;
};
