#include "platform/DatabaseFileWatcher.h"

#include <QFileInfo>

namespace {
// Long enough to take a writer's burst of changes as one, short enough to feel immediate.
constexpr int settleMilliseconds = 150;
} // namespace

DatabaseFileWatcher::DatabaseFileWatcher(const QString &databasePath, QObject *parent)
    : QObject(parent)
    , m_databasePath(databasePath)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMilliseconds);
    connect(&m_settle, &QTimer::timeout, this, &DatabaseFileWatcher::changed);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        watch(); // a file that was replaced or removed must be watched again
        m_settle.start();
    });
    // The log is created by the first writer; the folder says when it appears.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { watch(); });
    watch();
}

void DatabaseFileWatcher::watch()
{
    QStringList wanted{QFileInfo(m_databasePath).absolutePath()};
    for (const QString &path : {m_databasePath, m_databasePath + QStringLiteral("-wal")}) {
        if (QFileInfo::exists(path))
            wanted.append(path);
    }
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    for (const QString &path : std::as_const(wanted)) {
        if (!watched.contains(path))
            m_watcher.addPath(path);
    }
}
