import QtQuick
import TamoKit

// One key of the keypad: clicks on touch-down (once while held) and reports its name on release.
TamoButton {
    id: key

    required property var keyModel // a KeyboardKeys map
    property real pdSize: 4
    property bool isPressedMark: false
    signal keyTapped(string name)

    objectName: "tamoKey:" + keyModel.name
    accessibleName: keyModel.name === "delete" ? qsTranslate("Localizable", "Delete")
                  : keyModel.name === "down" ? qsTr("Hide keypad")
                  : keyModel.name
    padding: pdSize
    implicitHeight: 56

    onPressed: {
        if (!isPressedMark) {
            TamoKeySound.playFor(keyModel.name)
            isPressedMark = true
        }
    }
    onReleased: {
        isPressedMark = false
        keyTapped(keyModel.name)
    }
    onCanceled: isPressedMark = false

    // A press that has no touch-down of its own (screen reader, Return or Enter on the focused
    // key) clicks and reports at once, as a quick tap would.
    function tapAtOnce() {
        TamoKeySound.playFor(keyModel.name)
        keyTapped(keyModel.name)
    }
    Accessible.onPressAction: tapAtOnce()
    Keys.onReturnPressed: tapAtOnce()
    Keys.onEnterPressed: tapAtOnce()

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.margins: key.pdSize
            radius: 10
            color: NamedColors.color(key.keyModel.bgColor)
            opacity: key.isPressedMark ? 0.6 : 1
        }
    }
    contentItem: Item {
        Text {
            anchors.centerIn: parent
            visible: !key.keyModel.symbolName
            text: key.keyModel.name
            textFormat: Text.PlainText
            font: Typography.title2
            color: NamedColors.color(key.keyModel.textColor)
        }
        SymbolImage {
            anchors.centerIn: parent
            visible: !!key.keyModel.symbolName
            name: key.keyModel.symbolName
            size: Typography.title2.pixelSize
            color: NamedColors.color(key.keyModel.textColor)
        }
    }
}
