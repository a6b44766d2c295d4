#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

// Tells when a SQLite database file may have been written, by this process or another one:
// the operating system reports changes of the file and of its write-ahead log, so nothing runs
// while nobody writes. Bursts of changes are reported once, shortly after they end.
class DatabaseFileWatcher : public QObject {
    Q_OBJECT
public:
    explicit DatabaseFileWatcher(const QString &databasePath, QObject *parent = nullptr);

signals:
    void changed();

private:
    void watch();

    QString m_databasePath;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
};
