import QtQuick
import QtTest
import TamoKit

Item {
    id: root
    width: 300
    height: 200

    Rectangle {
        anchors.fill: parent
        color: "white"
    }
    Component {
        id: scaledComponent
        BodyScaledText { color: "black" }
    }
    Component {
        id: ownSizeComponent
        Text {
            textFormat: Text.PlainText
            font.family: Typography.body.family
            color: "black"
        }
    }

    TestCase {
        name: "BodyScaledText"
        when: windowShown

        function inkOf(image, width, height) {
            const ink = []
            for (let y = 0; y < height; ++y)
                for (let x = 0; x < width; ++x)
                    ink.push(image.red(x, y) < 128)
            return ink
        }

        function test_takesTheRoomAndShapeOfTextLaidOutAtItsSize_data() {
            return [
                { tag: "larger", text: "History", pixelSize: 22, underline: false },
                { tag: "smaller, underlined", text: "See All", pixelSize: 16, underline: true },
                { tag: "accents", text: "Tümünü Gör", pixelSize: 16, underline: true },
                { tag: "much larger", text: "Geçmiş", pixelSize: 34, underline: false }
            ]
        }

        function test_takesTheRoomAndShapeOfTextLaidOutAtItsSize(data) {
            const scaled = createTemporaryObject(scaledComponent, root,
                { text: data.text, pixelSize: data.pixelSize, underline: data.underline })
            const own = createTemporaryObject(ownSizeComponent, root,
                { text: data.text, "font.pixelSize": data.pixelSize, "font.underline": data.underline })
            // The same height to the pixel, so that a layout around either is the same.
            compare(scaled.implicitHeight, own.implicitHeight)
            verify(Math.abs(scaled.implicitWidth - own.implicitWidth) <= 0.03 * own.implicitWidth,
                   scaled.implicitWidth + " wide against " + own.implicitWidth)

            scaled.width = own.implicitWidth
            scaled.height = own.implicitHeight
            const width = Math.ceil(own.implicitWidth)
            const height = Math.ceil(own.implicitHeight)
            own.y = height + 10
            const picture = grabImage(root)
            const scaledInk = inkOf(picture, width, height)
            let ownInk = []
            for (let y = 0; y < height; ++y)
                for (let x = 0; x < width; ++x)
                    ownInk.push(picture.red(x, own.y + y) < 128)
            let shared = 0, either = 0
            for (let i = 0; i < ownInk.length; ++i) {
                if (scaledInk[i] && ownInk[i])
                    ++shared
                if (scaledInk[i] || ownInk[i])
                    ++either
            }
            verify(either > 0)
            verify(shared / either > 0.7, "the two drawings share " + shared + " of " + either + " inked pixels")
        }

        function test_isReadAsItsText() {
            const scaled = createTemporaryObject(scaledComponent, root, { text: "History" })
            compare(scaled.Accessible.name, "History")
            compare(scaled.Accessible.role, Accessible.StaticText)
        }
    }
}
