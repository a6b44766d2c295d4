import QtQuick
import TamoKit
import Quelmark
import Quelmark.Platform
import QtQuick.Controls.Basic
import QtQuick.Layouts

// The bottom popup: a dimmed screen and a sheet with a title and a scrollable message. The
// sheet is never higher than min(maxHeight, contentHeight + 100). It shows while its `presentation`
// is up; closing slides the sheet down and dismisses the presentation 0.3 s later.
Item {
    id: popup

    property Presentation presentation: Presentation {}
    readonly property bool isShowing: presentation !== null && presentation.isPresented
    property string title      // shown as given
    property string message    // shown as given
    property real maxHeight: 600
    property real offset: height
    property real contentHeight: 0
    readonly property real sheetHeight: Math.min(maxHeight, contentHeight + 100)

    function close() {
        if (!isShowing || closeTimer.running)
            return
        offset = height
        closeTimer.start()
    }
    function dismiss() { close() }

    anchors.fill: parent
    z: 900
    visible: isShowing || dimmer.opacity > 0

    onIsShowingChanged: {
        if (isShowing) {
            offset = 0
            Presentations.present(popup)
        } else {
            Presentations.remove(popup)
        }
    }
    Component.onDestruction: Presentations.remove(popup)

    Behavior on offset { NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }

    Timer {
        id: closeTimer
        interval: 300
        onTriggered: if (popup.presentation) popup.presentation.dismiss()
    }

    Rectangle {
        id: dimmer
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.4)
        opacity: popup.isShowing ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
        MouseArea {
            anchors.fill: parent
            enabled: popup.isShowing
            onClicked: popup.close()
        }
    }

    Item {
        id: sheet
        objectName: "popupSheet"
        width: Math.min(parent.width, ReadingColumn.width)
        x: (parent.width - width) / 2
        height: popup.sheetHeight
        y: parent.height - height + popup.offset
        Accessible.role: Accessible.Dialog
        Accessible.name: popup.title

        RoundedCorner {
            anchors.fill: parent
            radius: 20
            topLeft: true
            topRight: true
            color: NamedColors.main
        }
        MouseArea { anchors.fill: parent } // taps on the sheet stay on the sheet

        ColumnLayout {
            anchors.fill: parent
            anchors.topMargin: 16
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Typography.standardPadding
                Layout.rightMargin: Typography.standardPadding
                Text {
                    Layout.fillWidth: true
                    text: popup.title
                    textFormat: Text.PlainText
                    font: Typography.title2Bold
                    color: NamedColors.text
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                TamoButton {
                    objectName: "popupClose"
                    accessibleName: qsTranslate("Localizable", "Close")
                    implicitWidth: 36
                    implicitHeight: 36
                    onClicked: popup.close()
                    background: Item {}
                    contentItem: SymbolImage {
                        name: "xmark"
                        size: Typography.title2.pixelSize
                        color: NamedColors.textLight
                    }
                }
            }

            ScrollView {
                id: scroller
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: availableWidth
                ScrollBar.vertical.policy: contentHeight > availableHeight ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded

                Item {
                    id: messageBlock
                    objectName: "popupMessageBlock"
                    width: scroller.availableWidth
                    implicitHeight: messageText.implicitHeight + 30
                    height: implicitHeight
                    // The measured height reaches the sheet after the layout pass.
                    // (Qt 6.4's linter takes Qt.callLater for a property that may not be a method.)
                    onHeightChanged: Qt.callLater(() => popup.contentHeight = messageBlock.height) // qmllint disable type
                    Component.onCompleted: Qt.callLater(() => popup.contentHeight = messageBlock.height) // qmllint disable type

                    TextEdit {
                        id: messageText
                        x: Typography.standardPadding
                        width: parent.width - 2 * Typography.standardPadding
                        text: popup.message
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        font: Typography.body
                        color: NamedColors.text
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }
}
