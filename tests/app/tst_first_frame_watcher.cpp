// The watcher says a window has drawn once its first frame is out, and only then, once.
#include "FirstFrameWatcher.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

class FirstFrameWatcherTest : public QObject {
    Q_OBJECT
private slots:
    void tellsOnceTheFirstFrameIsOut()
    {
        QQuickWindow window;
        window.resize(100, 100);
        FirstFrameWatcher watcher;
        QSignalSpy drawn(&watcher, &FirstFrameWatcher::hasDrawnChanged);
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        watcher.setWindow(&window);
        QCOMPARE(watcher.window(), &window);
        QCoreApplication::processEvents();
        QVERIFY(!watcher.hasDrawn()); // not shown, nothing drawn

        window.show();
        QTRY_VERIFY(watcher.hasDrawn());
        QVERIFY(!swapped.isEmpty());
        QCOMPARE(drawn.size(), 1);

        // Later frames change nothing.
        const qsizetype frames = swapped.size();
        window.contentItem()->setWidth(50);
        window.update();
        QTRY_VERIFY(swapped.size() > frames);
        QCoreApplication::processEvents();
        QCOMPARE(drawn.size(), 1);
        QVERIFY(watcher.hasDrawn());
    }

    void aWindowGoneBeforeItsFrameLeavesNothingBehind()
    {
        FirstFrameWatcher watcher;
        {
            QQuickWindow window;
            watcher.setWindow(&window);
        }
        QCOMPARE(watcher.window(), nullptr);
        QVERIFY(!watcher.hasDrawn());
    }
};

QTEST_MAIN(FirstFrameWatcherTest)
#include "tst_first_frame_watcher.moc"
