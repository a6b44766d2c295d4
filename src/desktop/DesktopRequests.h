#pragma once

#include <QObject>
#include <QString>

// What the desktop asks of the running app, wherever the request comes from: a second start, the
// desktop's activation over the session bus, the tray's menu or the shortcut. Each becomes one signal.
class DesktopRequests : public QObject {
    Q_OBJECT
public:
    static inline const QString checkSelectionAction = QStringLiteral("check-selection");
    static inline const QString checkClipboardAction = QStringLiteral("check-clipboard");

    using QObject::QObject;

    // Emits the signal of the action named as the desktop entry names it; false for a name we do not know.
    bool requestAction(const QString &action);

signals:
    // Show the main window.
    void activateRequested();
    // Check the text selected in another application (the primary selection, else the clipboard).
    void checkSelectionRequested();
    // Check the text on the clipboard.
    void checkClipboardRequested();
};
