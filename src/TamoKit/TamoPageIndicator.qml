pragma ComponentBehavior: Bound
import QtQuick
import TamoKit

// One capsule per page: the current one wide and in "tint", the others narrow in "slave".
Row {
    id: indicator

    property int count: 0
    property int currentIndex: 0

    spacing: 8
    Accessible.role: Accessible.Indicator
    Accessible.name: count > 0 ? qsTr("Page %1 of %2").arg(currentIndex + 1).arg(count) : ""

    Repeater {
        model: indicator.count
        delegate: Rectangle {
            objectName: "pageIndicatorCapsule" + index
            required property int index
            readonly property bool isCurrent: index === indicator.currentIndex
            height: 10
            width: isCurrent ? 20 : 10
            radius: height / 2
            color: isCurrent ? NamedColors.tint : NamedColors.slave
            // A critically damped spring of 0.5 s: eases out without overshoot.
            Behavior on width { NumberAnimation { duration: 500; easing.type: Easing.OutCubic } }
            Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
        }
    }
}
