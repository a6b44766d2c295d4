import QtQuick
import TamoKit

// "Smart Spell Check": a page of text with one wavy-underlined word and a check badge.
Item {
    Item {
        id: art
        width: 300
        height: 300
        anchors.centerIn: parent
        scale: Math.min(parent.width / width, parent.height / height)

        Rectangle { anchors.centerIn: parent; width: 280; height: 280; radius: 140; color: NamedColors.slave }

        Rectangle {
            id: page
            x: 70; y: 45; width: 160; height: 210; radius: 14
            color: NamedColors.main
            border.color: Qt.rgba(NamedColors.tint.r, NamedColors.tint.g, NamedColors.tint.b, 0.25)
            border.width: 2
            Column {
                x: 20; y: 28; spacing: 18
                Repeater {
                    model: [110, 90, 120, 70, 100, 84]
                    delegate: Rectangle {
                        required property var modelData
                        required property int index
                        width: modelData; height: 8; radius: 4
                        color: NamedColors.tint3
                        opacity: 0.55
                    }
                }
            }
        }
        // The wavy underline, drawn by script rather than as a shape: the shapes module would
        // otherwise load with the very first frame.
        Canvas {
            id: wave
            x: 90 - 2; y: 45 + 28 + 2 * 26 + 8 + 5 - 5
            width: 124; height: 10
            readonly property color stroke: NamedColors.wrongRed
            onStrokeChanged: requestPaint()
            onPaint: {
                const context = getContext("2d")
                context.reset()
                context.strokeStyle = stroke
                context.lineWidth = 2.5
                context.lineCap = "round"
                context.beginPath()
                context.moveTo(2, 5)
                for (let i = 0; i < 12; ++i)
                    context.quadraticCurveTo(2 + 10 * i + 5, i % 2 === 0 ? 10 : 0, 2 + 10 * (i + 1), 5)
                context.stroke()
            }
        }
        Rectangle {
            x: 190; y: 185; width: 76; height: 76; radius: 38
            color: NamedColors.myGreen
            border.color: NamedColors.main
            border.width: 5
            // The check mark: two strokes with round ends, meeting at the bottom.
            Repeater {
                model: [{ x1: 22, y1: 39, x2: 33, y2: 50 }, { x1: 33, y1: 50, x2: 54, y2: 28 }]
                delegate: Rectangle {
                    required property var modelData
                    readonly property real length: Math.hypot(modelData.x2 - modelData.x1, modelData.y2 - modelData.y1)
                    x: (modelData.x1 + modelData.x2) / 2 - width / 2
                    y: (modelData.y1 + modelData.y2) / 2 - height / 2
                    width: length + 7
                    height: 7
                    radius: 3.5
                    color: "white"
                    rotation: Math.atan2(modelData.y2 - modelData.y1, modelData.x2 - modelData.x1) * 180 / Math.PI
                }
            }
        }
        Repeater {
            model: [[52, 70, 10], [248, 84, 7], [40, 210, 6]]
            delegate: Rectangle {
                required property var modelData
                x: modelData[0]; y: modelData[1]; width: modelData[2] * 2; height: width; radius: width / 2
                color: NamedColors.tint; opacity: 0.3
            }
        }
    }
}
