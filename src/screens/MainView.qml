import QtQuick
import TamoKit
import Quelmark
import QtQuick.Layouts
import QtQuick.Window
import Quelmark.Checking
import Quelmark.History

// The root screen: the text field with its counter and "Check" button, the two newest history
// entries, the loading overlay while a check runs, and the screens the view model's flags present.
Rectangle {
    id: mainView

    property MainViewModel viewModel: MainScreenContext.viewModel
    property ResultHistoryManager historyManager: MainScreenContext.historyManager
    // Anything with a `visible` property that tells whether the on-screen keyboard is shown.
    property QtObject keyboard: KeyboardObserver
    property bool isKeyboardVisible: false
    // The window turns the main screen's shortcuts (and its taking the focus at start) off while
    // the introduction covers it.
    property bool shortcutsEnabled: true
    readonly property int textLimit: viewModel.textLimit
    // Anything presented, here or by a screen presented from here, lies over the main screen.
    readonly property bool isCovered: Presentations.depth > 0
    readonly property bool showsCheckHint: checkHintTimer.running

    // The text field takes the focus when the window opens.
    function takeInitialFocus() {
        textField.focusEditor()
    }
    // Says for a moment why Check does nothing (as hovering over it does).
    function showCheckHint() {
        checkHintTimer.restart()
    }

    color: NamedColors.main
    Component.onCompleted: if (shortcutsEnabled) takeInitialFocus()

    Timer { id: checkHintTimer; interval: 3000 }

    Connections {
        target: mainView.keyboard
        // Any object with `visible` will do (tests give their own); the linter sees only QtObject.
        function onVisibleChanged() { mainView.isKeyboardVisible = mainView.keyboard.visible } // qmllint disable type
    }

    Shortcut {
        sequences: [KeyboardShortcuts.check, "Ctrl+Enter"]
        enabled: mainView.shortcutsEnabled && !mainView.viewModel.isRunning && !mainView.isCovered
        onActivated: if (!mainView.viewModel.check()) mainView.showCheckHint()
    }
    // Settings and the history come up over whatever is shown (Escape goes back to it); not while a
    // check runs, whose veil covers the whole window.
    Shortcut {
        sequence: KeyboardShortcuts.settings
        enabled: mainView.shortcutsEnabled && !mainView.viewModel.isRunning && !settingsCover.isPresented
        onActivated: mainView.viewModel.showSettings = true
    }
    Shortcut {
        sequence: KeyboardShortcuts.history
        enabled: mainView.shortcutsEnabled && !mainView.viewModel.isRunning && !historySheet.isPresented
        onActivated: lastHistory.seeAllTapped = true
    }

    // Nothing beneath a cover or the loading overlay takes keys or clicks, or reaches a screen reader.
    CoverableLayer {
        id: screenLayer
        objectName: "mainScreenLayer"
        anchors.fill: parent
        covered: mainView.isCovered || mainView.viewModel.isRunning
        Accessible.role: Accessible.Pane
        Accessible.name: qsTr("Quelmark Ai")

        // A readable column, centred in a wide window.
        ColumnLayout {
            id: content
            objectName: "mainColumn"
            width: Math.min(parent.width, ReadingColumn.width)
            height: parent.height
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 0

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
                    accessibleName: qsTranslate("Localizable", "Settings")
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

            // The banners, the loading overlay and the check's hint are made the first time they are
            // needed and kept from then on: most starts show none of them, and their files stay out
            // of the start.
            Loader {
                id: unsavedHistory
                readonly property bool needed: mainView.historyManager !== null && !mainView.historyManager.isSaved
                property bool made: false
                onNeededChanged: if (needed) made = true
                Layout.fillWidth: true
                Layout.leftMargin: Typography.standardPadding
                Layout.rightMargin: Typography.standardPadding
                Layout.bottomMargin: (item as NoticeBanner)?.isShown ? 8 : 0
                active: made || needed
                source: "UnsavedHistoryBanner.qml"
                onLoaded: {
                    const banner = item as UnsavedHistoryBanner
                    banner.objectName = "unsavedHistory"
                    banner.history = Qt.binding(() => mainView.historyManager)
                }
            }

            Loader {
                id: checkFailure
                readonly property bool needed: mainView.viewModel.failure !== null && mainView.viewModel.failure.isShown
                property bool made: false
                onNeededChanged: if (needed) made = true
                Layout.fillWidth: true
                Layout.leftMargin: Typography.standardPadding
                Layout.rightMargin: Typography.standardPadding
                Layout.bottomMargin: (item as FailureBanner)?.isShown ? 8 : 0
                active: made || needed
                source: "FailureBanner.qml"
                onLoaded: {
                    const banner = item as FailureBanner
                    banner.objectName = "checkFailure"
                    banner.notice = Qt.binding(() => mainView.viewModel.failure)
                    // A missing or refused key is fixed in the settings.
                    banner.canOpenSettings = true
                    banner.retryRequested.connect(() => mainView.viewModel.check())
                    banner.settingsRequested.connect(() => { mainView.viewModel.showSettings = true })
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
    }

    // Made by the text field's footer Loader. Qt 6.4's Loader refuses components bound to their
    // file, so this reaches the screen's ids unbound, which the linter cannot follow.
    // qmllint disable unqualified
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
                    readonly property bool atLimit: mainView.viewModel.textCount >= mainView.textLimit
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: mainView.viewModel.textCount + "/" + mainView.textLimit
                    textFormat: Text.PlainText
                    font: Typography.body
                    // At the limit the counter warns that nothing more goes in.
                    color: atLimit ? NamedColors.error : NamedColors.tint3
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: checkButton.height
                    // A disabled button gets no hover, so the area around it shows the hint.
                    HoverHandler { id: checkHover }
                    DefaultButton {
                        id: checkButton
                        objectName: "checkButton"
                        // Why it does nothing now; empty while it can check or a check runs.
                        readonly property string hint: mainView.viewModel.isRunning || mainView.viewModel.canCheck
                                                       ? "" : qsTr("Type or paste a text to check.")
                        anchors.right: parent.right
                        txt: qsTr("Check")
                        height: 35
                        bgColor: NamedColors.checkGreen
                        enabled: mainView.viewModel.canCheck
                        Accessible.description: hint
                        onTapped: mainView.viewModel.check()
                    }
                    Loader {
                        id: checkHint
                        readonly property bool wanted: checkButton.hint !== "" && (checkHover.hovered || mainView.showsCheckHint)
                        property bool made: false
                        onWantedChanged: if (wanted) made = true
                        active: made || wanted
                        source: "CheckHint.qml"
                        onLoaded: {
                            const hint = item as CheckHint
                            hint.parent = checkButton
                            hint.message = Qt.binding(() => checkButton.hint)
                            hint.delay = Qt.binding(() => mainView.showsCheckHint ? 0 : 400)
                            hint.visible = Qt.binding(() => checkHint.wanted)
                        }
                    }
                }
            }
        }
    }
    // qmllint enable unqualified

    Loader {
        id: loadingOverlay
        readonly property bool needed: mainView.viewModel.isRunning
        property bool made: false
        onNeededChanged: if (needed) made = true
        active: made || needed
        source: "LoadingView.qml"
        onLoaded: {
            const overlay = item as LoadingView
            overlay.objectName = "loadingOverlay"
            // The whole window, also beside the content column of a wide window.
            overlay.parent = Qt.binding(() => mainView.Window.contentItem ?? mainView)
            overlay.canCancel = true
            overlay.arriving = Qt.binding(() => mainView.viewModel.arrivingText)
            overlay.loading = Qt.binding(() => mainView.viewModel.isRunning)
            overlay.cancelRequested.connect(() => mainView.viewModel.cancel())
        }
    }

    // The screens presented over this one, each showing while its presentation is up.
    PresentedScreen {
        id: settingsCover
        objectName: "settingsCover"
        title: qsTr("Settings")
        presentation: mainView.viewModel.settingsPresentation
        // A fresh settings screen each time it is presented.
        ScreenLoader {
            anchors.fill: parent
            shown: settingsCover.visible
            screen: "SettingsView.qml"
            properties: ({ objectName: "settingsView" })
        }
    }

    PresentedScreen {
        id: historySheet
        objectName: "historySheet"
        title: qsTr("History")
        isSheet: true
        presentation: lastHistory.allHistory
        initialFocusItem: historyLoader.item ? (historyLoader.item as HistoryView).list : null
        onIsPresentedChanged: if (isPresented) (historyLoader.item as HistoryView)?.list.forceActiveFocus()
        // Made each time the sheet opens, with a new view model, and let go when it closes.
        ScreenLoader {
            id: historyLoader
            anchors.fill: parent
            shown: historySheet.visible
            screen: "HistoryView.qml"
            properties: ({
                objectName: "historyView",
                historyManager: mainView.historyManager,
                resultPresentation: mainView.viewModel.resultPresentation
            })
            onLoaded: (item as HistoryView).list.forceActiveFocus()
        }
    }

    // The one result screen, of the entry whose id it was presented with: after a check, from a
    // recent row or from a row of the history sheet, which it lies over. The screens beneath take no
    // input while it is up.
    PresentedScreen {
        id: resultCover
        objectName: "resultCover"
        title: qsTr("Result")
        presentation: mainView.viewModel.resultPresentation
        maximumWidth: Infinity // the result screen lays out a wide window itself
        readonly property string entryId: presentation.payload ?? ""
        ScreenLoader {
            anchors.fill: parent
            shown: resultCover.visible && resultCover.entryId !== ""
            screen: "ResultView.qml"
            properties: ({ entryId: resultCover.entryId })
        }
    }
}
