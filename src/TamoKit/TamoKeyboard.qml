pragma ComponentBehavior: Bound
import QtQuick
import TamoKit
import QtQuick.Layouts

// The kit's calculator-style keypad. The host supplies the grid (`numbers`, rows of
// KeyboardKeys maps) and receives each tapped key's name through `tapped`.
Rectangle {
    id: keyboard

    property bool isShow: false
    property bool isShowAfterAnimation: false
    property bool showDivider: true
    property bool showHideButton: false
    property real pdSize: 4
    property var numbers: []
    property real screenHeight: parent ? parent.height : 900
    signal tapped(string name)

    visible: isShow || isShowAfterAnimation
    color: NamedColors.main
    implicitHeight: content.implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTr("Keypad")

    // The slide follows `isShow`: in over 0.3 s ease-in-out, out over 0.3 s ease-in.
    onIsShowChanged: {
        slide.stop()
        slide.from = isShowAfterAnimation ? 0 : screenHeight
        slide.to = isShow ? 0 : screenHeight
        slide.easing.type = isShow ? Easing.InOutQuad : Easing.InQuad
        if (isShow)
            isShowAfterAnimation = true
        slide.start()
    }
    Component.onCompleted: shift.y = isShow ? 0 : screenHeight
    transform: Translate { id: shift }
    NumberAnimation {
        id: slide
        target: shift
        property: "y"
        duration: 300
        onFinished: if (!keyboard.isShow) keyboard.isShowAfterAnimation = false
    }

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        Rectangle {
            visible: keyboard.showDivider
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: NamedColors.line
        }
        Repeater {
            model: keyboard.numbers
            delegate: RowLayout {
                id: keyRow
                required property var modelData
                Layout.fillWidth: true
                spacing: 0
                Repeater {
                    model: keyRow.modelData
                    delegate: TamoKeyboardKey {
                        required property var modelData
                        keyModel: modelData
                        pdSize: keyboard.pdSize
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        onKeyTapped: name => keyboard.tapped(name)
                    }
                }
            }
        }
        TamoKeyboardKey {
            visible: keyboard.showHideButton
            Layout.fillWidth: true
            keyModel: KeyboardKeys.key("down")
            pdSize: keyboard.pdSize
            onKeyTapped: name => keyboard.tapped(name)
        }
    }
}
