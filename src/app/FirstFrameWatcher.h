#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

// Tells once a window has drawn its first frame, so that what it does not show at first can be made
// after that frame instead of before it. The scene graph announces a frame from its render thread;
// the news comes to this object on its own thread.
class FirstFrameWatcher : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged FINAL)
    Q_PROPERTY(bool hasDrawn READ hasDrawn NOTIFY hasDrawnChanged FINAL)
public:
    explicit FirstFrameWatcher(QObject *parent = nullptr);

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    bool hasDrawn() const { return m_hasDrawn; }

signals:
    void windowChanged();
    void hasDrawnChanged();

private:
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_connection;
    bool m_hasDrawn = false;
};
