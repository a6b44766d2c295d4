import QtQuick
import TamoKit
import Quelmark
import QtQuick.Layouts

// The title bar of presented screens: the title, and a close control that dismisses the
// screen; a divider below when asked for.
ColumnLayout {
    id: titleView

    property string title   // already localized by the caller
    property bool showDivider: false

    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: Typography.standardPadding + 8
        Layout.bottomMargin: 8
        Layout.leftMargin: 25
        Layout.rightMargin: 25

        Text {
            Layout.fillWidth: true
            text: titleView.title
            textFormat: Text.PlainText
            font: Typography.title2
            color: NamedColors.text
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        CloseButton { objectName: "titleViewClose" }
    }
    Rectangle {
        visible: titleView.showDivider
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: NamedColors.line
    }
}
