import QtQuick
import TamoKit

// A page's art: the named image asset scaled to fit, else the symbol on a disc circled by a
// ring of eight dots, else nothing.
Item {
    id: art

    property string imageName
    property string symbolName

    readonly property url imageSource: TamoAssets.imageSource(imageName)
    readonly property bool showsImage: String(imageSource) !== ""
    readonly property bool showsSymbol: !showsImage && Symbols.hasSymbol(symbolName)

    Accessible.ignored: true

    // A bitmap asset.
    Image {
        anchors.fill: parent
        visible: art.showsImage && !TamoAssets.isDrawnImage(art.imageSource)
        source: visible ? art.imageSource : ""
        fillMode: Image.PreserveAspectFit
        asynchronous: false
    }

    // A drawn asset: a QML scene that fills the space given; it keeps its own aspect ratio.
    Loader {
        objectName: "onboardingArtImage"
        anchors.fill: parent
        active: art.showsImage && TamoAssets.isDrawnImage(art.imageSource)
        source: active ? art.imageSource : ""
    }

    // The symbol composition, 220 x 220, scaled down when the space is smaller.
    Item {
        objectName: "onboardingArtSymbol"
        visible: art.showsSymbol
        width: 240
        height: 240
        anchors.centerIn: parent
        scale: Math.min(1, art.width / 255, art.height / 255)

        Rectangle {
            anchors.centerIn: parent
            width: 220
            height: 220
            radius: 110
            color: NamedColors.slave
        }
        SymbolImage {
            anchors.centerIn: parent
            name: art.symbolName
            size: 100
            color: NamedColors.tint
        }
        Rectangle {
            anchors.centerIn: parent
            width: 240
            height: 240
            radius: 120
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(NamedColors.tint.r, NamedColors.tint.g, NamedColors.tint.b, 0.3)
        }
        Repeater {
            model: 8
            delegate: Rectangle {
                required property int index
                readonly property real angle: index * Math.PI / 4 // clockwise from straight above
                width: 15
                height: 15
                radius: 7.5
                color: Qt.rgba(NamedColors.tint.r, NamedColors.tint.g, NamedColors.tint.b, 0.3)
                x: 120 + 120 * Math.sin(angle) - width / 2
                y: 120 - 120 * Math.cos(angle) - height / 2
            }
        }
    }
}
