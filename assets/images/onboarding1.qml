import QtQuick
import QtQuick.Shapes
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
        Shape {
            x: 90; y: 45 + 28 + 2 * 26 + 8 + 5
            ShapePath {
                strokeColor: NamedColors.wrongRed
                strokeWidth: 2.5
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                startX: 0; startY: 0
                PathQuad { x: 10; y: 0; controlX: 5; controlY: 5 }
                PathQuad { x: 20; y: 0; controlX: 15; controlY: -5 }
                PathQuad { x: 30; y: 0; controlX: 25; controlY: 5 }
                PathQuad { x: 40; y: 0; controlX: 35; controlY: -5 }
                PathQuad { x: 50; y: 0; controlX: 45; controlY: 5 }
                PathQuad { x: 60; y: 0; controlX: 55; controlY: -5 }
                PathQuad { x: 70; y: 0; controlX: 65; controlY: 5 }
                PathQuad { x: 80; y: 0; controlX: 75; controlY: -5 }
                PathQuad { x: 90; y: 0; controlX: 85; controlY: 5 }
                PathQuad { x: 100; y: 0; controlX: 95; controlY: -5 }
                PathQuad { x: 110; y: 0; controlX: 105; controlY: 5 }
                PathQuad { x: 120; y: 0; controlX: 115; controlY: -5 }
            }
        }
        Rectangle {
            x: 190; y: 185; width: 76; height: 76; radius: 38
            color: NamedColors.myGreen
            border.color: NamedColors.main
            border.width: 5
            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeColor: "white"
                    strokeWidth: 7
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    joinStyle: ShapePath.RoundJoin
                    startX: 22; startY: 39
                    PathLine { x: 33; y: 50 }
                    PathLine { x: 54; y: 28 }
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
