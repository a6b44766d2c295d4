import QtQuick
import TamoKit
import Quelmark

// The tools panel: eleven tiles in a horizontal strip, the option lists of Translate, Change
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
    }
    function closePicker() {
        const sheet = activeSheet
        activeSheet = null
        if (sheet)
            sheet.destroy()
    }

    // Label keys are sent as they are (analytics, step names); only the tiles show them translated.
    readonly property var tools: [
        { label: QT_TRANSLATE_NOOP("Localizable", "Copy"), symbol: "document.on.document",
          run: () => viewModel.copyTapped() },
        { label: QT_TRANSLATE_NOOP("Localizable", "Share"), symbol: "square.and.arrow.up",
          run: () => viewModel.shareTapped() },
        { label: QT_TRANSLATE_NOOP("Localizable", "Text-to-Speech"), symbol: "speaker.wave.3",
          run: () => viewModel.textToSpeechTapped() },
        { label: QT_TRANSLATE_NOOP("Localizable", "Translate"), needsModel: true, symbol: "globe",
          run: () => { viewModel.translateTapped()
                       openPicker("language", QT_TRANSLATE_NOOP("Localizable", "Select Language"), viewModel.langs,
                                  item => viewModel.requestTranslation(item)) } },
        { label: QT_TRANSLATE_NOOP("Localizable", "Summarize"), needsModel: true, symbol: "doc.text.magnifyingglass",
          run: () => viewModel.summarizeTapped() },
        { label: QT_TRANSLATE_NOOP("Localizable", "Expand"), needsModel: true, symbol: "text.badge.plus",
          run: () => viewModel.expandTapped() },
        { label: QT_TRANSLATE_NOOP("Localizable", "Change Style"), needsModel: true, symbol: "paintbrush",
          run: () => { viewModel.changeStyleTapped()
                       openPicker("style", QT_TRANSLATE_NOOP("Localizable", "Select Style"), viewModel.styles,
                                  item => viewModel.requestStyleChange(item)) } },
        { label: QT_TRANSLATE_NOOP("Localizable", "Change Tone"), needsModel: true, symbol: "wand.and.stars",
          run: () => { viewModel.changeToneTapped()
                       openPicker("tone", QT_TRANSLATE_NOOP("Localizable", "Select Tone"), viewModel.tones,
                                  item => viewModel.requestToneChange(item)) } },
        { label: QT_TRANSLATE_NOOP("Localizable", "Rewrite"), needsModel: true, symbol: "pencil",
          run: () => viewModel.rewriteTapped() },
        { label: QT_TRANSLATE_NOOP("Localizable", "Readability Analysis"), needsModel: true, symbol: "eye",
          run: () => viewModel.readabilityAnalysisTapped() },
        { label: QT_TRANSLATE_NOOP("Localizable", "Sentiment Analysis"), needsModel: true, symbol: "face.smiling",
          run: () => viewModel.sentimentAnalysisTapped() }
    ]

    readonly property string modelUnavailableReason: viewModel ? viewModel.modelUnavailableReason : ""
    implicitHeight: 100 + (modelUnavailableReason !== "" ? unavailableNote.implicitHeight + 4 : 0)
    Component.onDestruction: if (viewModel) viewModel.stopSpeaking()

    Component { id: pickerComponent; PickerSheet {} }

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
        height: 100
        contentWidth: tiles.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Accessible.role: Accessible.ToolBar
        Accessible.name: qsTr("Text tools")

        Row {
            id: tiles
            x: Typography.standardPadding
            y: 10
            width: implicitWidth + 2 * Typography.standardPadding
            spacing: 12
            Repeater {
                model: toolsView.tools
                delegate: ToolButton {
                    required property var modelData
                    objectName: "tool_" + modelData.label
                    label: qsTranslate("Localizable", modelData.label)
                    img: modelData.label === "Text-to-Speech" && toolsView.viewModel.isSpeaking
                         ? "speaker.slash" : modelData.symbol
                    // Tools that ask the model are off while it cannot be asked, and say why.
                    isRunning: toolsView.viewModel.isRunning || (modelData.needsModel === true && toolsView.modelUnavailableReason !== "")
                    Accessible.description: modelData.needsModel === true ? toolsView.modelUnavailableReason : ""
                    onClicked: modelData.run()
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
            }
        }
    }

    PresentedScreen {
        id: pickerCover
        objectName: "pickerSheet"
        parent: toolsView.presentationHost
        isSheet: true
        onIsPresentedChanged: if (!isPresented) toolsView.closePicker()
        Loader {
            anchors.fill: parent
            active: toolsView.activeSheet !== null
            sourceComponent: ToolOptionPickerView {
                title: qsTranslate("Localizable", toolsView.activeSheet.title)
                items: toolsView.activeSheet.items
                selectHandler: toolsView.activeSheet.selectHandler
                onIsPresentedChanged: if (!isPresented) pickerCover.dismiss()
            }
        }
    }
    Binding { target: pickerCover; property: "isPresented"; value: toolsView.activeSheet !== null }

    PresentedScreen {
        id: shareCover
        objectName: "shareSheet"
        parent: toolsView.presentationHost
        isSheet: true
        onIsPresentedChanged: if (!isPresented) toolsView.viewModel.showShareSheet = false
        Loader {
            anchors.fill: parent
            active: shareCover.visible
            sourceComponent: ShareSheetView { text: toolsView.viewModel.text }
        }
    }
    Binding { target: shareCover; property: "isPresented"; value: toolsView.viewModel.showShareSheet }

    ToastView {
        id: copyToast
        objectName: "copyToast"
        parent: toolsView.presentationHost
        title: qsTranslate("Localizable", "COPIED_TO_CLIPBOARD")
        onIsShowingChanged: if (!isShowing) toolsView.viewModel.showCopyAlert = false
    }
    ToastView {
        id: expandToast
        objectName: "expandToast"
        parent: toolsView.presentationHost
        symbol: "xmark"
        symbolColor: NamedColors.error
        title: qsTranslate("Localizable", "Error")
        subtitle: qsTranslate("Localizable", "The text is too long for expansion.")
        onIsShowingChanged: if (!isShowing) toolsView.viewModel.showExpandAlert = false
    }
    Binding { target: copyToast; property: "isShowing"; value: toolsView.viewModel.showCopyAlert }
    Binding { target: expandToast; property: "isShowing"; value: toolsView.viewModel.showExpandAlert }
}
