/*
 * Builds network managers for the QML engine, each with a disk cache on the same folder.
 */
#include "ImageCacheNetworkFactory.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

ImageCacheNetworkFactory::ImageCacheNetworkFactory(const QString &cacheFolder)
    : m_cacheFolder(cacheFolder)
{
}

QString ImageCacheNetworkFactory::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

// The engine may call this from several threads, so it only reads the constant folder path.
QNetworkAccessManager *ImageCacheNetworkFactory::create(QObject *parent)
{
    auto *session = new QNetworkAccessManager(parent);
    auto *cache = new QNetworkDiskCache(session);
    cache->setCacheDirectory(m_cacheFolder);
    cache->setMaximumCacheSize(qint64(20) * 1024 * 1024);
    session->setCache(cache);
    return session;
}
