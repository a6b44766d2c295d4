import QtQuick
import QtTest
import Quelmark

TestCase {
    name: "KeyboardObserver"
    when: windowShown

    // A desktop session has no on-screen keyboard: the observer follows the input method.
    function test_followsTheInputMethod() {
        compare(KeyboardObserver.visible, Qt.inputMethod.visible)
        compare(KeyboardObserver.visible, false)
    }
}
