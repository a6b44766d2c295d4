import QtQuick
import Qt.labs.platform as Platform
import Quelmark.App

// The tray icon while Run in background is on (a StatusNotifierItem where the desktop shows them).
// Loaded only then, so that a start without it loads nothing of the tray.
Platform.SystemTrayIcon {
    visible: true
    icon.source: "qrc:/icons/64.png"
    tooltip: qsTr("Quelmark")
    onActivated: reason => {
        if (reason === Platform.SystemTrayIcon.Trigger || reason === Platform.SystemTrayIcon.DoubleClick)
            WindowPresence.present()
    }

    menu: Platform.Menu {
        Platform.MenuItem {
            text: qsTr("Check Selection")
            onTriggered: WindowPresence.checkSelection()
        }
        Platform.MenuItem {
            text: qsTr("Check Clipboard")
            onTriggered: WindowPresence.checkClipboard()
        }
        Platform.MenuItem {
            text: qsTr("Open Quelmark")
            onTriggered: WindowPresence.present()
        }
        Platform.MenuSeparator {}
        Platform.MenuItem {
            text: qsTr("Quit")
            onTriggered: WindowPresence.quit()
        }
    }
}
