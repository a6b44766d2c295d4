#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

void NotificationCenter::post(const QString &name)
{
    if (QThread::currentThread() == thread()) {
        emit posted(name);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, name] { emit posted(name); }, Qt::QueuedConnection);
}
