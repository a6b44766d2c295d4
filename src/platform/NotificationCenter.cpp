#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter *center = [] {
        auto *c = new NotificationCenter;
        if (auto *app = QCoreApplication::instance())
            c->moveToThread(app->thread());
        return c;
    }();
    return *center;
}

void NotificationCenter::post(const QString &name)
{
    if (QThread::currentThread() == thread()) {
        emit posted(name);
        return;
    }
    QMetaObject::invokeMethod(this, [this, name] { emit posted(name); }, Qt::QueuedConnection);
}
