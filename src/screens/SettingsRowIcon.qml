import QtQuick
import QtQuick.Shapes
import TamoKit

// The settings rows' own single-colour images ("starIcon", "share", "moreAppIcon", "feedback", "about"),
// drawn on a 24-unit grid and tinted with `color`.
Item {
    id: icon

    property string name
    property color color: NamedColors.text

    implicitWidth: 25
    implicitHeight: 25
    Accessible.ignored: true

    readonly property var outlines: ({
        "starIcon": "M12 2.5 L14.9 8.6 L21.5 9.4 L16.6 13.9 L17.9 20.5 L12 17.2 L6.1 20.5 L7.4 13.9 L2.5 9.4 L9.1 8.6 Z",
        "share": "M12 2.5 L12 14.5 M7.5 7 L12 2.5 L16.5 7 M8.5 10 L5.5 10 L5.5 21 L18.5 21 L18.5 10 L15.5 10",
        "moreAppIcon": "M3.5 3.5 H10 V10 H3.5 Z M14 3.5 H20.5 V10 H14 Z M3.5 14 H10 V20.5 H3.5 Z M14 14 H20.5 V20.5 H14 Z",
        "feedback": "M4 4 H20 A1.5 1.5 0 0 1 21.5 5.5 V15 A1.5 1.5 0 0 1 20 16.5 H10 L5.5 20.5 V16.5 H4 A1.5 1.5 0 0 1 2.5 15 V5.5 A1.5 1.5 0 0 1 4 4 Z M7 8.5 H17 M7 12 H14",
        "about": "M12 2.5 A9.5 9.5 0 1 1 11.99 2.5 Z M12 10.5 V17 M12 7 V7.2"
    })

    Shape {
        anchors.centerIn: parent
        width: 24
        height: 24
        scale: Math.min(icon.width, icon.height) / 24
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: icon.color
            strokeWidth: 1.8
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: icon.outlines[icon.name] ?? "" }
        }
    }
}
