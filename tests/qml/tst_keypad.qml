import QtQuick
import QtTest
import TamoKit
import QuelmarkTest

Item {
    id: root
    width: 430
    height: 900

    property var tappedNames: []

    Component {
        id: keypadComponent
        TamoKeyboard {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            showHideButton: true
            numbers: KeyboardKeys.grid([["AC", "delete", "÷"], ["7", "8", "="]])
            onTapped: name => root.tappedNames = root.tappedNames.concat([name])
        }
    }

    TestCase {
        name: "TamoKeyboard"
        when: windowShown

        function init() {
            root.tappedNames = []
            TestHost.clearSounds()
        }
        function shownKeypad() {
            let keypad = createTemporaryObject(keypadComponent, root)
            keypad.isShow = true
            tryCompare(keypad, "isShowAfterAnimation", true)
            verify(keypad.visible)
            wait(350)
            return keypad
        }

        function test_tapReportsTheNameAndClicks() {
            let keypad = shownKeypad()
            mouseClick(findChild(keypad, "tamoKey:7"))
            mouseClick(findChild(keypad, "tamoKey:delete"))
            mouseClick(findChild(keypad, "tamoKey:÷"))
            mouseClick(findChild(keypad, "tamoKey:down"))
            compare(root.tappedNames, ["7", "delete", "÷", "down"])
            compare(TestHost.playedSounds(), [1123, 1155, 1123, 1123])
        }

        function test_soundOnTouchDownNameOnRelease() {
            let keypad = shownKeypad()
            let key = findChild(keypad, "tamoKey:8")
            mousePress(key)
            compare(TestHost.playedSounds(), [1123])
            compare(root.tappedNames, [])
            mouseRelease(key)
            compare(root.tappedNames, ["8"])
            compare(TestHost.playedSounds(), [1123])
        }

        function test_screenReaderTapsAKey() {
            let keypad = shownKeypad()
            let key = findChild(keypad, "tamoKey:AC")
            compare(key.Accessible.role, Accessible.Button)
            compare(key.Accessible.name, "AC")
            key.Accessible.pressAction()
            compare(root.tappedNames, ["AC"])
            compare(TestHost.playedSounds(), [1123])
        }

        function test_keyboardPressesAFocusedKey_data() {
            return [ { tag: "Return", key: Qt.Key_Return }, { tag: "Enter", key: Qt.Key_Enter },
                     { tag: "Space", key: Qt.Key_Space } ]
        }
        function test_keyboardPressesAFocusedKey(data) {
            let keypad = shownKeypad()
            let deleteKey = findChild(keypad, "tamoKey:delete")
            deleteKey.forceActiveFocus(Qt.TabFocusReason)
            verify(deleteKey.activeFocus)
            keyClick(data.key)
            compare(root.tappedNames, ["delete"])
            compare(TestHost.playedSounds(), [1155])
            keyClick(Qt.Key_Tab)
            let divide = findChild(keypad, "tamoKey:÷")
            verify(divide.activeFocus)
            keyClick(data.key)
            compare(root.tappedNames, ["delete", "÷"])
            compare(TestHost.playedSounds(), [1155, 1123])
        }

        function test_hidingSlidesOutThenDrawsNothing() {
            let keypad = shownKeypad()
            keypad.isShow = false
            verify(keypad.visible) // still sliding out
            tryCompare(keypad, "visible", false, 1000)
            compare(keypad.isShowAfterAnimation, false)
        }
    }
}
