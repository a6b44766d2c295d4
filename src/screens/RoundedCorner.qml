import QtQuick
import TamoKit
import Quelmark
import QtQuick.Shapes

// A rectangle with only the chosen corners rounded by `radius`.
Shape {
    id: shape

    property real radius: 0
    property bool topLeft: false
    property bool topRight: false
    property bool bottomLeft: false
    property bool bottomRight: false
    property color color: NamedColors.main

    readonly property real r: Math.min(radius, width / 2, height / 2)


    ShapePath {
        fillColor: shape.color
        strokeWidth: -1
        startX: shape.topLeft ? shape.r : 0
        startY: 0
        PathLine { x: shape.width - (shape.topRight ? shape.r : 0); y: 0 }
        PathArc { x: shape.width; y: shape.topRight ? shape.r : 0; radiusX: shape.r; radiusY: shape.r }
        PathLine { x: shape.width; y: shape.height - (shape.bottomRight ? shape.r : 0) }
        PathArc { x: shape.width - (shape.bottomRight ? shape.r : 0); y: shape.height; radiusX: shape.r; radiusY: shape.r }
        PathLine { x: shape.bottomLeft ? shape.r : 0; y: shape.height }
        PathArc { x: 0; y: shape.height - (shape.bottomLeft ? shape.r : 0); radiusX: shape.r; radiusY: shape.r }
        PathLine { x: 0; y: shape.topLeft ? shape.r : 0 }
        PathArc { x: shape.topLeft ? shape.r : 0; y: 0; radiusX: shape.r; radiusY: shape.r }
    }
}
