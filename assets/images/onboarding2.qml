import QtQuick
import QtQuick.Shapes
import TamoKit

// "Advanced Language Support": a globe with speech bubbles in several scripts.
Item {
    Item {
        width: 300
        height: 300
        anchors.centerIn: parent
        scale: Math.min(parent.width / width, parent.height / height)

        Rectangle { anchors.centerIn: parent; width: 280; height: 280; radius: 140; color: NamedColors.slave }

        Item {
            id: globe
            x: 80; y: 80; width: 140; height: 140
            Rectangle { anchors.fill: parent; radius: 70; color: NamedColors.tint }
            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeColor: Qt.rgba(1, 1, 1, 0.7)
                    strokeWidth: 3
                    fillColor: "transparent"
                    startX: 70; startY: 0
                    PathArc { x: 70; y: 140; radiusX: 32; radiusY: 70 }
                    PathArc { x: 70; y: 0; radiusX: 32; radiusY: 70 }
                }
                ShapePath {
                    strokeColor: Qt.rgba(1, 1, 1, 0.7)
                    strokeWidth: 3
                    fillColor: "transparent"
                    startX: 70; startY: 0
                    PathLine { x: 70; y: 140 }
                    PathMove { x: 0; y: 70 }
                    PathLine { x: 140; y: 70 }
                    PathMove { x: 12; y: 35 }
                    PathLine { x: 128; y: 35 }
                    PathMove { x: 12; y: 105 }
                    PathLine { x: 128; y: 105 }
                }
            }
        }

        Repeater {
            model: [
                { "x": 22, "y": 50, "label": "Aa", "accent": "sub" },
                { "x": 196, "y": 36, "label": "Ğş", "accent": "myGreen" },
                { "x": 200, "y": 200, "label": "文", "accent": "wrongRed" },
                { "x": 30, "y": 196, "label": "Öß", "accent": "tint3" }
            ]
            delegate: Item {
                id: bubble
                required property var modelData
                x: modelData.x; y: modelData.y; width: 74; height: 62
                // A rounded bubble with its tail at the lower left, drawn as one outline.
                Shape {
                    ShapePath {
                        fillColor: NamedColors.main
                        strokeColor: NamedColors.color(bubble.modelData.accent)
                        strokeWidth: 3
                        joinStyle: ShapePath.RoundJoin
                        startX: 16; startY: 0
                        PathLine { x: 58; y: 0 }
                        PathArc { x: 74; y: 16; radiusX: 16; radiusY: 16 }
                        PathLine { x: 74; y: 36 }
                        PathArc { x: 58; y: 52; radiusX: 16; radiusY: 16 }
                        PathLine { x: 32; y: 52 }
                        PathLine { x: 20; y: 62 }
                        PathLine { x: 20; y: 52 }
                        PathLine { x: 16; y: 52 }
                        PathArc { x: 0; y: 36; radiusX: 16; radiusY: 16 }
                        PathLine { x: 0; y: 16 }
                        PathArc { x: 16; y: 0; radiusX: 16; radiusY: 16 }
                    }
                }
                Text {
                    x: 0; y: 0; width: 74; height: 52
                    text: bubble.modelData.label
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: Typography.family
                    font.pixelSize: 24
                    font.bold: true
                    color: NamedColors.color(bubble.modelData.accent)
                }
            }
        }
    }
}
