import QtQuick
import TamoKit
import Quelmark
import Quelmark.App
import Quelmark.Platform
import QtQuick.Controls.Basic
import QtQuick.Window

// The single window: the main screen, which presents every other screen over itself, covered by
// the introduction until it has been finished once.
ApplicationWindow {
    id: window

    width: 430
    height: 900
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    title: qsTr("Quelmark")
    color: NamedColors.main

    FirstFrameWatcher { id: firstFrame; window: window }

    Shortcut {
        // Qt 6.4's linter does not find the StandardKey enumeration that QtQuick registers.
        sequences: [StandardKey.Cancel] // qmllint disable unqualified
        enabled: Presentations.depth > 0
        onActivated: Presentations.dismissTopmost()
    }
    // Quitting closes the window first, so that what closing keeps (the text being written, the
    // window's place) is kept the same way; it ends the app also while it runs in the background.
    Shortcut {
        sequence: KeyboardShortcuts.quit
        onActivated: WindowPresence.quit()
    }
    // The tray, only while Run in background is on and the desktop has one: its module is loaded
    // then and not before.
    Loader {
        objectName: "trayIconLoader"
        active: WindowPresence.showsTray
        source: "TrayIcon.qml"
    }
    Shortcut {
        sequences: [KeyboardShortcuts.help[0], KeyboardShortcuts.help[1]]
        enabled: !shortcutsPresentation.isPresented
        onActivated: shortcutsPresentation.present()
    }

    // The screens keep a readable width on a wide window themselves (see ReadingColumn), so that the
    // result screen can use the whole width for its two texts.
    Item {
        id: content
        objectName: "windowContent"
        anchors.fill: parent

        // While the introduction covers it, the main screen takes no keys and a screen reader
        // does not find it.
        CoverableLayer {
            objectName: "navigationLayer"
            anchors.fill: parent
            covered: QuelmarkApp.showOnboarding
            Accessible.role: Accessible.Pane
            Accessible.name: window.title

            // The introduction covers the main screen, so at the very first start the main screen is
            // made once the introduction has drawn: that first frame has the introduction alone.
            Loader {
                id: mainViewLoader
                // The window's size from the start (the layers above take it a moment later), so that
                // the main screen is laid out once, at its size, and nothing in it moves at first.
                width: window.width
                height: window.height
                active: !QuelmarkApp.showOnboarding || firstFrame.hasDrawn
                sourceComponent: MainView {
                    objectName: "mainView"
                    anchors.fill: parent
                    shortcutsEnabled: !QuelmarkApp.showOnboarding
                }
            }
        }

        // Sheets, covers and popups come up here, beside the screens rather than inside them, so
        // that covering the screen a sheet belongs to leaves the sheet itself usable.
        Item {
            id: presentationLayer
            objectName: "presentationLayer"
            anchors.fill: parent
            z: 400
            Component.onCompleted: Presentations.host = presentationLayer

            // The list of keyboard shortcuts, over whatever is shown.
            Presentation { id: shortcutsPresentation; objectName: "shortcutsPresentation" }
            PresentedScreen {
                id: shortcutsSheet
                objectName: "shortcutsSheet"
                title: qsTr("Keyboard Shortcuts")
                isSheet: true
                presentation: shortcutsPresentation
                initialFocusItem: shortcutsLoader.item ? (shortcutsLoader.item as KeyboardShortcutsView).list : null
                // By file, so that its types load when it is first shown, not at start.
                ScreenLoader {
                    id: shortcutsLoader
                    anchors.fill: parent
                    shown: shortcutsSheet.visible
                    screen: "qrc:/Quelmark/KeyboardShortcutsView.qml"
                }
            }
        }

        Loader {
            id: onboardingLayer
            objectName: "onboardingLayer"
            width: Math.min(parent.width, ReadingColumn.width)
            height: parent.height
            anchors.horizontalCenter: parent.horizontalCenter
            z: 500
            active: QuelmarkApp.showOnboarding || opacity > 0
            opacity: QuelmarkApp.showOnboarding ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.InOutQuad } }
            // After the whole window is made, so that nothing made later takes the focus back.
            // (Qt 6.4's linter takes Qt.callLater for a property that may not be a method.)
            onLoaded: {
                // The pages not shown are made once the first frame is out.
                (item as Onboarding).makesEveryPage = Qt.binding(() => firstFrame.hasDrawn)
                Qt.callLater(() => { if (QuelmarkApp.showOnboarding && item) item.takeFocus() }) // qmllint disable type
            }
            // By file, so that a start after the introduction does not load its types.
            source: "Onboarding.qml"
            // Not even a click on the faded-out layer may reach the pages again.
            enabled: QuelmarkApp.showOnboarding
        }
    }

    // Our review prompt, made by file on the first request: most runs never show it, and its types
    // stay out of the start.
    property QtObject reviewPrompt: null
    Connections {
        target: GeneralUtils
        function onReviewRequested() {
            if (!window.reviewPrompt)
                window.reviewPrompt = Qt.createComponent("qrc:/Quelmark/StoreReviewPrompt.qml").createObject(content)
            const prompt = window.reviewPrompt as StoreReviewPrompt
            prompt?.show()
        }
    }
    // Once the introduction is gone, typing starts in the text field.
    Connections {
        target: QuelmarkApp
        function onShowOnboardingChanged() {
            if (!QuelmarkApp.showOnboarding)
                (mainViewLoader.item as MainView)?.takeInitialFocus()
        }
    }
}
