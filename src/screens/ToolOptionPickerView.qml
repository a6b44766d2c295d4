pragma ComponentBehavior: Bound
import QtQuick
import TamoKit
import Quelmark
import QtQuick.Controls.Basic
import QtQuick.Layouts

// The option list of a tool: the title bar and one row per item; choosing a row runs `selectHandler`
// with the row's key and then closes the list.
ColumnLayout {
    id: picker

    property bool isPresented: true
    property string title          // already localized
    property var items: []         // localization keys, sent untranslated
    // A function given by the panel; Qt 6.4's linter cannot tell a function held in a property from a value.
    property var selectHandler: function (item) {}

    function choose(item) {
        picker.selectHandler(item) // qmllint disable type
        picker.isPresented = false
    }

    spacing: 0

    TitleView {
        Layout.fillWidth: true
        title: picker.title
        showDivider: true
    }
    ListView {
        id: rows
        objectName: "optionList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: 8
        topMargin: 12
        bottomMargin: 12
        keyNavigationEnabled: true
        activeFocusOnTab: false
        model: picker.items
        ScrollBar.vertical: ScrollBar {}
        Accessible.role: Accessible.List
        Accessible.name: picker.title

        delegate: TamoButton {
            id: row
            required property string modelData
            required property int index
            objectName: "option_" + modelData
            x: Typography.standardPadding
            width: rows.width - 2 * Typography.standardPadding
            text: qsTranslate("Localizable", modelData)
            padding: 10
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.ListItem
            onClicked: picker.choose(modelData)
            onActiveFocusChanged: if (activeFocus) rows.positionViewAtIndex(index, ListView.Contain)
            background: Rectangle {
                radius: 10
                color: row.down ? Qt.darker(NamedColors.slave, 1.05) : NamedColors.slave
                border.width: row.visualFocus ? 2 : 0
                border.color: NamedColors.text
            }
            contentItem: RowLayout {
                Text {
                    Layout.fillWidth: true
                    text: row.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Typography.body
                    color: NamedColors.text
                }
                SymbolImage {
                    name: "chevron.right"
                    size: Typography.title3.pixelSize
                    color: NamedColors.textLight
                    opacity: 0.6
                }
            }
        }
    }
}
