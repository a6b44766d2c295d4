import QtQuick
import TamoKit
import Quelmark
import Quelmark.Platform
import QtQuick.Layouts

// A short notice at the top of its owner: an optional symbol, a title and an optional subtitle.
// It shows while its `presentation` is up, for 2 seconds or until tapped, then dismisses it.
Rectangle {
    id: toast

    property Presentation presentation: Presentation {}
    readonly property bool isShowing: presentation !== null && presentation.isPresented
    property string title       // already localized
    property string subtitle    // already localized
    property string symbol
    property color symbolColor: NamedColors.text

    anchors.horizontalCenter: parent.horizontalCenter
    y: isShowing ? 12 : -height - 12
    z: 950
    width: Math.min(parent.width - 32, row.implicitWidth + 40)
    height: row.implicitHeight + 20
    radius: height / 2 > 28 ? 20 : height / 2
    color: NamedColors.slave
    border.color: NamedColors.line
    visible: isShowing || slide.running
    Behavior on y { NumberAnimation { id: slide; duration: 200; easing.type: Easing.OutCubic } }
    Accessible.role: Accessible.AlertMessage
    Accessible.name: subtitle === "" ? title : title + ". " + subtitle

    function dismiss() {
        if (presentation)
            presentation.dismiss()
    }

    onIsShowingChanged: if (isShowing) hideTimer.restart()
    Timer { id: hideTimer; interval: 2000; onTriggered: toast.dismiss() }
    MouseArea { anchors.fill: parent; onClicked: toast.dismiss() }

    RowLayout {
        id: row
        anchors.centerIn: parent
        width: Math.min(implicitWidth, toast.width - 40)
        spacing: 10
        SymbolImage {
            visible: toast.symbol !== ""
            name: toast.symbol
            size: Typography.title3.pixelSize
            color: toast.symbolColor
        }
        ColumnLayout {
            spacing: 2
            Text {
                objectName: "toastTitle"
                Layout.fillWidth: true
                text: toast.title
                textFormat: Text.PlainText
                font: Typography.headline
                color: NamedColors.text
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                visible: toast.subtitle !== ""
                text: toast.subtitle
                textFormat: Text.PlainText
                font: Typography.footnote
                color: NamedColors.textLight
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }
}
