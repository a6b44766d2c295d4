import QtQuick
import QtTest
import Quelmark

Item {
    id: root
    width: 430
    height: 900

    property int taps: 0

    MouseArea { anchors.fill: parent; onClicked: root.taps += 1 }
    LoadingView { id: overlay }

    TestCase {
        name: "LoadingView"
        when: windowShown

        function test_blocksTapsOnlyWhileLoading() {
            root.taps = 0
            overlay.loading = false
            verify(!overlay.visible)
            mouseClick(root, 100, 100)
            compare(root.taps, 1)

            overlay.loading = true
            verify(overlay.visible)
            mouseClick(root, 100, 100)
            compare(root.taps, 1)

            overlay.loading = false
            mouseClick(root, 100, 100)
            compare(root.taps, 2)
        }
    }
}
