pragma ComponentBehavior: Bound
import QtQuick
import TamoKit
import Quelmark

// A row of mutually exclusive segments; `currentIndex` follows the chosen one. Labels are given
// already localized.
Rectangle {
    id: control

    property var labels: []
    property int currentIndex: 0
    signal activated(int index)

    implicitWidth: segments.implicitWidth + 4
    implicitHeight: 34
    radius: 9
    color: Qt.darker(NamedColors.main, NamedColors.dark ? 0.7 : 1.06)
    Accessible.role: Accessible.PageTabList

    Row {
        id: segments
        anchors.centerIn: parent
        spacing: 0
        Repeater {
            model: control.labels
            delegate: TamoButton {
                id: segment
                required property string modelData
                required property int index
                readonly property bool selected: index === control.currentIndex
                objectName: "segment" + index
                text: modelData
                implicitWidth: Math.max(96, implicitContentWidth + 28)
                implicitHeight: 30
                Accessible.role: Accessible.PageTab
                Accessible.checkable: true
                Accessible.checked: selected
                onClicked: {
                    control.currentIndex = index
                    control.activated(index)
                }
                background: Rectangle {
                    radius: 7
                    color: segment.selected ? NamedColors.slave : "transparent"
                    border.width: segment.visualFocus ? 2 : 0
                    border.color: NamedColors.text
                }
                contentItem: Text {
                    text: segment.text
                    textFormat: Text.PlainText
                    font: segment.selected ? Typography.headline : Typography.subheadline
                    color: NamedColors.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
