#include "FirstFrameWatcher.h"

FirstFrameWatcher::FirstFrameWatcher(QObject *parent)
    : QObject(parent)
{
}

void FirstFrameWatcher::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    disconnect(m_connection);
    m_window = window;
    if (window && !m_hasDrawn)
        m_connection = connect(
            window, &QQuickWindow::frameSwapped, this,
            [this] {
                if (m_hasDrawn)
                    return;
                m_hasDrawn = true;
                disconnect(m_connection);
                emit hasDrawnChanged();
            },
            Qt::QueuedConnection);
    emit windowChanged();
}
