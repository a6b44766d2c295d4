import QtQuick
import TamoKit
import Quelmark
import QtQuick.Controls.Basic
import QtQuick.Layouts

// TEMPORARY: stands in for a screen that is not built yet. It says so plainly, shows `body`
// (plain text) when there is one, and its close control dismisses it.
ColumnLayout {
    id: view

    property string title   // already localized by the caller
    property string note    // already localized by the caller
    property string body    // untrusted text, shown as plain text

    spacing: 12

    TitleView {
        Layout.fillWidth: true
        title: view.title
        showDivider: true
    }
    Text {
        objectName: "comingSoonNote"
        Layout.fillWidth: true
        Layout.leftMargin: 25
        Layout.rightMargin: 25
        text: view.note
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Typography.subheadline
        color: NamedColors.textLight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Flickable {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: 25
        Layout.rightMargin: 25
        Layout.bottomMargin: 25
        visible: view.body !== ""
        clip: true
        contentWidth: width
        contentHeight: bodyText.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        TextArea.flickable: TextArea {
            id: bodyText
            objectName: "comingSoonBody"
            text: view.body
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            leftPadding: 0
            rightPadding: 0
            wrapMode: TextEdit.Wrap
            font: Typography.body
            color: NamedColors.text
            selectionColor: NamedColors.tint
            selectedTextColor: NamedColors.textInverse
            background: null
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Item {
        Layout.fillHeight: true
        visible: view.body === ""
    }
}
