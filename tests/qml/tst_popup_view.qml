import QtQuick
import QtTest
import TamoKit
import Quelmark

Item {
    id: root
    width: 430
    height: 900

    Component { id: popupComponent; PopupView { maxHeight: 600 } }

    TestCase {
        name: "PopupView"
        when: windowShown

        function openPopup(message) {
            let popup = createTemporaryObject(popupComponent, root, { title: "Sentiment Analysis", message: message })
            popup.presentation.present()
            let block = findChild(popup, "popupMessageBlock")
            tryVerify(() => popup.contentHeight > 0 && popup.contentHeight === block.height)
            return popup
        }

        function test_heightIsTheSmallerOfMaxAndContentPlus100_data() {
            return [
                { tag: "three lines", message: "One\nTwo\nThree", capped: false },
                { tag: "very long", message: Array(80).fill("A line of the analysis.").join("\n"), capped: true }
            ]
        }
        function test_heightIsTheSmallerOfMaxAndContentPlus100(data) {
            let popup = openPopup(data.message)
            let sheet = findChild(popup, "popupSheet")
            if (data.capped) {
                verify(popup.contentHeight + 100 > 600)
                compare(sheet.height, 600)
            } else {
                verify(popup.contentHeight < 200)
                compare(sheet.height, popup.contentHeight + 100)
            }
            // The sheet rests on the bottom edge once it is up.
            tryCompare(sheet, "y", root.height - sheet.height)
        }

        function test_messageIsPlainText() {
            let popup = openPopup("<b>bold</b> & <a href='x'>link</a>")
            let block = findChild(popup, "popupMessageBlock")
            compare(block.children[0].text, "<b>bold</b> & <a href='x'>link</a>")
            compare(block.children[0].textFormat, TextEdit.PlainText)
        }

        function test_closingSlidesDownThenLowersTheFlag_data() {
            return [ { tag: "close control", byDimmer: false }, { tag: "dimmed background", byDimmer: true } ]
        }
        function test_closingSlidesDownThenLowersTheFlag(data) {
            let popup = openPopup("Short")
            compare(Presentations.depth, 1)
            if (data.byDimmer)
                mouseClick(root, root.width / 2, 40)
            else
                mouseClick(findChild(popup, "popupClose"))
            compare(popup.offset, root.height)
            verify(popup.isShowing)
            wait(150)
            verify(popup.isShowing)
            tryCompare(popup, "isShowing", false, 1000)
            compare(Presentations.depth, 0)
        }

        function test_tapOnTheSheetKeepsItOpen() {
            let popup = openPopup("Short")
            let sheet = findChild(popup, "popupSheet")
            tryCompare(sheet, "y", root.height - sheet.height)
            mouseClick(sheet, 20, sheet.height - 10)
            wait(400)
            verify(popup.isShowing)
        }

        function test_escapeClosesTheTopmost() {
            let lower = openPopup("Lower")
            let upper = openPopup("Upper")
            compare(Presentations.depth, 2)
            verify(Presentations.dismissTopmost())
            tryCompare(upper, "isShowing", false, 1000)
            verify(lower.isShowing)
            verify(Presentations.dismissTopmost())
            tryCompare(lower, "isShowing", false, 1000)
            verify(!Presentations.dismissTopmost())
        }
    }
}
