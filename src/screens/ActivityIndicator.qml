import QtQuick
import TamoKit
import Quelmark
import QtQuick.Shapes

// A turning arc: the app's busy indicator.
Item {
    id: indicator
    property color color: NamedColors.textLight
    property bool running: true
    implicitWidth: 50
    implicitHeight: 50
    Accessible.role: Accessible.Animation
    Accessible.name: qsTranslate("Localizable", "Loading")

    Shape {
        id: arc
        anchors.fill: parent
        ShapePath {
            strokeColor: indicator.color
            strokeWidth: 4
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: indicator.width / 2
                centerY: indicator.height / 2
                radiusX: indicator.width / 2 - 3
                radiusY: indicator.height / 2 - 3
                startAngle: 0
                sweepAngle: 270
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: indicator.running && indicator.visible
        }
    }
}
