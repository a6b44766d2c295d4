import QtQuick
import TamoKit
import Quelmark
import QtQuick.Layouts
import QtQuick.Window

// The root screen: the text field with its counter and "Check" button, the two newest history
// entries, the loading overlay while a check runs, and the screens the view model's flags present.
Rectangle {
    id: mainView

    property MainViewModel viewModel: MainScreenContext.viewModel
    property ResultHistoryManager historyManager: MainScreenContext.historyManager
    // Anything with a `visible` property that tells whether the on-screen keyboard is shown.
    property QtObject keyboard: KeyboardObserver
    property bool isKeyboardVisible: false
    // The window turns the main screen's shortcuts off while something covers it.
    property bool shortcutsEnabled: true
    readonly property int textLimit: 1000
    readonly property bool isCovered: settingsCover.isPresented || resultCover.isPresented
                                      || historyResultCover.isPresented || historySheet.isPresented
    readonly property bool canCheck: !viewModel.isRunning

    color: NamedColors.main

    Connections {
        target: mainView.keyboard
        function onVisibleChanged() { mainView.isKeyboardVisible = mainView.keyboard.visible }
    }

    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        enabled: mainView.shortcutsEnabled && mainView.canCheck && !mainView.isCovered
        onActivated: mainView.viewModel.check()
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        spacing: 0
        // Nothing beneath a cover or the loading overlay takes keys or clicks.
        enabled: !mainView.isCovered && !mainView.viewModel.isRunning

        // The navigation bar: the inline title and the gear.
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            Text {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 2 * (settingsButton.width + Typography.standardPadding))
                text: qsTr("Quelmark Ai")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Typography.headline
                color: NamedColors.text
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            TamoButton {
                id: settingsButton
                objectName: "settingsButton"
                anchors.right: parent.right
                anchors.rightMargin: Typography.standardPadding - 8
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 40
                implicitHeight: 40
                accessibleName: qsTr("Settings")
                onClicked: mainView.viewModel.showSettings = true
                background: Item {}
                contentItem: SymbolImage {
                    name: "gear"
                    size: Typography.callout.pixelSize + 4
                    color: NamedColors.text
                    opacity: settingsButton.down ? 0.6 : 1
                }
            }
        }

        SpellCheckerTextView {
            id: textField
            objectName: "mainTextField"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 160 // the field keeps room to type in a small window
            isDisabled: mainView.viewModel.isRunning
            hidePasteButton: false
            textLimit: mainView.textLimit
            onTextChanged: if (mainView.viewModel.text !== text) mainView.viewModel.text = text
            footer: footerRow
        }
        Binding {
            target: textField
            property: "text"
            value: mainView.viewModel.text
        }

        LastHistoryView {
            id: lastHistory
            objectName: "lastHistory"
            Layout.fillWidth: true
            Layout.bottomMargin: isEmpty ? 0 : Typography.standardPadding
            visible: !mainView.isKeyboardVisible
            historyManager: mainView.historyManager
            onTapped: position => mainView.viewModel.openHistoryEntry(position)
        }
    }

    Component {
        id: footerRow
        // The counter and the "Check" button, each in one half, 8 points in from every side.
        Item {
            implicitHeight: footerHalves.implicitHeight + 16
            RowLayout {
                id: footerHalves
                anchors.fill: parent
                anchors.margins: 8
                spacing: 0
                Text {
                    objectName: "characterCounter"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: mainView.viewModel.textCount + "/" + mainView.textLimit
                    textFormat: Text.PlainText
                    font: Typography.body
                    color: NamedColors.tint3
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: checkButton.height
                    DefaultButton {
                        id: checkButton
                        objectName: "checkButton"
                        anchors.right: parent.right
                        txt: qsTr("Check")
                        height: 35
                        bgColor: NamedColors.dark ? "#30D158" : "#34C759" // the system green
                        enabled: mainView.canCheck
                        onTapped: mainView.viewModel.check()
                    }
                }
            }
        }
    }

    LoadingView {
        objectName: "loadingOverlay"
        // The whole window, also beside the content column of a wide window.
        parent: mainView.Window.contentItem ?? mainView
        loading: mainView.viewModel.isRunning
    }

    // The presented screens, each bound both ways to its flag.
    PresentedScreen {
        id: settingsCover
        objectName: "settingsCover"
        onIsPresentedChanged: if (!isPresented) mainView.viewModel.showSettings = false
        // A fresh settings screen each time it is presented.
        Loader {
            anchors.fill: parent
            active: settingsCover.visible
            sourceComponent: SettingsView { objectName: "settingsView" }
        }
    }
    Binding { target: settingsCover; property: "isPresented"; value: mainView.viewModel.showSettings }

    SelectedResultPreview {
        id: selectedResult
        viewModel: mainView.viewModel
    }
    Component {
        id: resultPreview
        ComingSoonView {
            title: qsTr("Result")
            note: qsTr("The full result screen with the review and the text tools is coming soon. The checked text:")
            body: selectedResult.corrected
        }
    }
    PresentedScreen {
        id: resultCover
        objectName: "resultCover"
        onIsPresentedChanged: if (!isPresented) mainView.viewModel.showResult = false
        Loader {
            anchors.fill: parent
            active: resultCover.visible && selectedResult.hasResult
            sourceComponent: resultPreview
        }
    }
    Binding { target: resultCover; property: "isPresented"; value: mainView.viewModel.showResult }

    PresentedScreen {
        id: historyResultCover
        objectName: "historyResultCover"
        onIsPresentedChanged: if (!isPresented) mainView.viewModel.showResultByHistory = false
        Loader {
            anchors.fill: parent
            active: historyResultCover.visible && selectedResult.hasResult
            sourceComponent: resultPreview
        }
    }
    Binding { target: historyResultCover; property: "isPresented"; value: mainView.viewModel.showResultByHistory }

    PresentedScreen {
        id: historySheet
        objectName: "historySheet"
        isSheet: true
        onIsPresentedChanged: {
            if (isPresented)
                historyLoader.item?.list.forceActiveFocus()
            else
                lastHistory.seeAllTapped = false
        }
        // Made each time the sheet opens, with a new view model, and let go when it closes.
        Loader {
            id: historyLoader
            anchors.fill: parent
            active: historySheet.visible
            sourceComponent: HistoryView {
                objectName: "historyView"
                historyManager: mainView.historyManager
                Component.onCompleted: list.forceActiveFocus()
            }
        }
    }
    Binding { target: historySheet; property: "isPresented"; value: lastHistory.seeAllTapped }
}
