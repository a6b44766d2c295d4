import QtQuick
import QtQuick.Shapes
import TamoKit

// "Smart Text Editing": text cards being reshaped, with sliders and a sparkle.
Item {
    Item {
        width: 300
        height: 300
        anchors.centerIn: parent
        scale: Math.min(parent.width / width, parent.height / height)

        Rectangle { anchors.centerIn: parent; width: 280; height: 280; radius: 140; color: NamedColors.slave }

        Rectangle {
            x: 58; y: 70; width: 150; height: 110; radius: 14; rotation: -8
            color: NamedColors.main
            border.color: NamedColors.tint3; border.width: 2
            Column {
                x: 16; y: 20; spacing: 12
                Repeater {
                    model: [110, 90, 100, 60]
                    delegate: Rectangle { required property var modelData; width: modelData; height: 7; radius: 3.5; color: NamedColors.tint3; opacity: 0.5 }
                }
            }
        }
        Rectangle {
            x: 96; y: 120; width: 150; height: 110; radius: 14; rotation: 4
            color: NamedColors.main
            border.color: NamedColors.tint; border.width: 3
            Column {
                x: 16; y: 22; spacing: 14
                Repeater {
                    model: [
                        { "w": 118, "k": 0.35 },
                        { "w": 118, "k": 0.7 },
                        { "w": 118, "k": 0.5 }
                    ]
                    delegate: Item {
                        id: bar
                        required property var modelData
                        width: modelData.w; height: 12
                        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: parent.width; height: 5; radius: 2.5; color: NamedColors.slave }
                        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: parent.width * bar.modelData.k; height: 5; radius: 2.5; color: NamedColors.tint }
                        Rectangle { anchors.verticalCenter: parent.verticalCenter; x: parent.width * bar.modelData.k - 7; width: 14; height: 14; radius: 7; color: NamedColors.main; border.color: NamedColors.tint; border.width: 3 }
                    }
                }
            }
        }
        Shape {
            x: 214; y: 52
            ShapePath {
                fillColor: NamedColors.sub
                strokeWidth: -1
                startX: 20; startY: 0
                PathQuad { x: 40; y: 20; controlX: 24; controlY: 16 }
                PathQuad { x: 20; y: 40; controlX: 24; controlY: 24 }
                PathQuad { x: 0; y: 20; controlX: 16; controlY: 24 }
                PathQuad { x: 20; y: 0; controlX: 16; controlY: 16 }
            }
        }
        Shape {
            x: 40; y: 200
            ShapePath {
                fillColor: NamedColors.tint
                strokeWidth: -1
                startX: 12; startY: 0
                PathQuad { x: 24; y: 12; controlX: 14; controlY: 10 }
                PathQuad { x: 12; y: 24; controlX: 14; controlY: 14 }
                PathQuad { x: 0; y: 12; controlX: 10; controlY: 14 }
                PathQuad { x: 12; y: 0; controlX: 10; controlY: 10 }
            }
        }
    }
}
