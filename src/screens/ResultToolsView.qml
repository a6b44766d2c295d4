import QtQuick
import TamoKit
import Quelmark
import Quelmark.Checking
import Quelmark.Platform

// The tools panel: eleven tiles in rows, or in a strip that scrolls sideways where they do not fit, the option lists of Translate, Change
// Style and Change Tone, the share sheet, and the copy and expansion notices. Its sheets and
// notices are drawn over `presentationHost` (the result screen).
Item {
    id: toolsView

    property ResultToolsViewModel viewModel
    property Item presentationHost: toolsView
    property PickerSheet activeSheet: null
    readonly property bool isPresenting: pickerCover.isPresented || shareCover.isPresented

    function openPicker(sheetId, title, items, onSelect) {
        activeSheet = pickerComponent.createObject(toolsView, { sheetId: sheetId, title: title, items: items, selectHandler: onSelect })
        picker.present()
    }
    function closePicker() {
        const sheet = activeSheet
        activeSheet = null
        if (sheet)
            sheet.destroy()
    }

    readonly property string modelUnavailableReason: viewModel ? viewModel.modelUnavailableReason : ""
    implicitHeight: strip.height + (modelUnavailableReason !== "" ? unavailableNote.implicitHeight + 4 : 0)

    // Where every tile fits into at most `maximumRows` rows, they show so, the rows as even as
    // can be and centred; in a narrower panel they stay in one row that scrolls sideways, so that
    // the text above keeps its room.
    readonly property int maximumRows: 2
    readonly property real tileSpacing: 12
    readonly property real tileWidth: tileRepeater.count > 0 ? tileRepeater.itemAt(0).width : 0
    readonly property int fittingPerRow: Math.max(1, Math.floor((width - 2 * Typography.standardPadding + tileSpacing)
                                                                / (tileWidth + tileSpacing)))
    readonly property bool scrollsSideways: Math.ceil(tileRepeater.count / fittingPerRow) > maximumRows
    readonly property int rowCount: scrollsSideways ? 1 : Math.ceil(tileRepeater.count / fittingPerRow)
    readonly property int tilesPerRow: Math.ceil(tileRepeater.count / Math.max(1, rowCount))
    Component.onDestruction: if (viewModel) viewModel.stopSpeaking()

    Component { id: pickerComponent; PickerSheet {} }
    // The option list of the tool that asked: up while a sheet is open, which goes when it is dismissed.
    Presentation {
        id: picker
        onIsPresentedChanged: if (!isPresented) toolsView.closePicker()
    }
    // Copies the result as the Copy tile does, while the panel is shown and nothing lies over it.
    Shortcut {
        sequence: KeyboardShortcuts.copyResult
        enabled: toolsView.viewModel !== null && toolsView.enabled && toolsView.visible
        onActivated: toolsView.viewModel.tap("copy")
    }

    Text {
        id: unavailableNote
        objectName: "toolsUnavailableNote"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: Typography.standardPadding
        anchors.rightMargin: Typography.standardPadding
        anchors.topMargin: 4
        visible: toolsView.modelUnavailableReason !== ""
        text: toolsView.modelUnavailableReason
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Typography.footnote
        color: NamedColors.textLight
    }

    Flickable {
        id: strip
        objectName: "toolStrip"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: tiles.height + 20
        contentWidth: toolsView.scrollsSideways ? tiles.width + 2 * Typography.standardPadding : width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Accessible.role: Accessible.ToolBar
        Accessible.name: qsTr("Text tools")

        Flow {
            id: tiles
            objectName: "toolTiles"
            x: toolsView.scrollsSideways ? Typography.standardPadding : (strip.width - width) / 2
            y: 10
            width: toolsView.tilesPerRow * (toolsView.tileWidth + spacing) - spacing
            spacing: toolsView.tileSpacing
            Repeater {
                id: tileRepeater
                model: toolsView.viewModel ? toolsView.viewModel.tools : null
                // This file cannot bind its components to it (Qt 6.4's Loader refuses bound
                // components, and the sheets below are loaded), so the tiles reach the panel's ids
                // from their context.
                // qmllint disable unqualified
                delegate: ToolButton {
                    required property string toolId
                    required property string titleKey
                    required property string symbolName
                    required property bool needsModel
                    required property string optionKey
                    required property string optionTitleKey
                    required property var options
                    // Title keys are sent as they are (analytics, step names); only the tile shows them translated.
                    objectName: "tool_" + titleKey
                    label: qsTranslate("Localizable", titleKey)
                    img: toolId === "textToSpeech" && toolsView.viewModel.isSpeaking ? "speaker.slash" : symbolName
                    // Tools that ask the model are off while it cannot be asked, and say why.
                    isRunning: toolsView.viewModel.isRunning || (needsModel && toolsView.modelUnavailableReason !== "")
                    Accessible.description: needsModel ? toolsView.modelUnavailableReason : ""
                    // A tool with options opens its list; the choice runs it.
                    onClicked: {
                        const tools = toolsView.viewModel
                        const id = toolId
                        if (tools.tap(id) && optionKey !== "")
                            toolsView.openPicker(optionKey, optionTitleKey, options, item => tools.run(id, item))
                    }
                    // A tile reached with Tab scrolls into view.
                    onActiveFocusChanged: {
                        if (!activeFocus)
                            return
                        if (x + tiles.x < strip.contentX)
                            strip.contentX = Math.max(0, x)
                        else if (x + tiles.x + width > strip.contentX + strip.width)
                            strip.contentX = Math.min(strip.contentWidth - strip.width, x + tiles.x + width + Typography.standardPadding - strip.width)
                    }
                }
                // qmllint enable unqualified
            }
        }
    }

    PresentedScreen {
        id: pickerCover
        objectName: "pickerSheet"
        parent: toolsView.presentationHost
        isSheet: true
        presentation: picker
        // Loaded content reaches the panel's ids from its context (see the tiles above).
        // qmllint disable unqualified
        Loader {
            anchors.fill: parent
            active: toolsView.activeSheet !== null
            sourceComponent: ToolOptionPickerView {
                id: optionList
                title: qsTranslate("Localizable", toolsView.activeSheet.title)
                items: toolsView.activeSheet.items
                selectHandler: toolsView.activeSheet.selectHandler
                onIsPresentedChanged: if (!optionList.isPresented) pickerCover.dismiss()
            }
        }
        // qmllint enable unqualified
    }

    PresentedScreen {
        id: shareCover
        objectName: "shareSheet"
        parent: toolsView.presentationHost
        isSheet: true
        presentation: toolsView.viewModel ? toolsView.viewModel.shareSheet : null
        Loader {
            anchors.fill: parent
            active: shareCover.visible
            sourceComponent: ShareSheetView { text: toolsView.viewModel.text } // qmllint disable unqualified
        }
    }

    ToastView {
        id: copyToast
        objectName: "copyToast"
        parent: toolsView.presentationHost
        title: qsTranslate("Localizable", "COPIED_TO_CLIPBOARD")
        presentation: toolsView.viewModel ? toolsView.viewModel.copyAlert : null
    }
    ToastView {
        id: expandToast
        objectName: "expandToast"
        parent: toolsView.presentationHost
        symbol: "xmark"
        symbolColor: NamedColors.error
        title: qsTranslate("Localizable", "Error")
        subtitle: qsTranslate("Localizable", "The text is too long for expansion.")
        presentation: toolsView.viewModel ? toolsView.viewModel.expandAlert : null
    }
}
