import QtQuick
import QtTest
import TamoKit
import Quelmark
import Quelmark.Platform
import QuelmarkTest

// The history screen over the real history file of the test host.
Item {
    id: root
    width: 430
    height: 900

    Component {
        id: historyComponent
        Item {
            anchors.fill: parent
            readonly property alias list: history.list
            readonly property alias viewModel: history.viewModel
            HistoryView {
                id: history
                anchors.fill: parent
                historyManager: MainScreenContext.historyManager
                resultPresentation: reopened
            }
            // Where the window shows a reopened entry: a screen over the history.
            Presentation { id: reopened }
            PresentedScreen { objectName: "reopenedResult"; presentation: reopened }
        }
    }

    TestCase {
        name: "HistoryView"
        when: windowShown

        property var view

        function rowAt(index) { return findChild(view, "historyRow" + index) }
        function shownPreviews() {
            const previews = []
            for (let i = 0; i < view.list.count; ++i)
                previews.push(rowAt(i).preview)
            return previews
        }

        function init() {
            MainScreenHost.reset()
            MainScreenHost.addEntries(["first", "second\nline", "third"])
            view = createTemporaryObject(historyComponent, root)
            verify(view)
            waitForRendering(view)
        }
        function cleanup() {
            view.viewModel.showResult = false
        }

        function test_rowsShowPreviewAndAge() {
            compare(view.list.count, 3)
            compare(shownPreviews(), ["third", "second line", "first"])
            const row = rowAt(1)
            verify(/^\d+ seconds? ago$/.test(row.timeAgo), row.timeAgo)
            compare(row.Accessible.name, "second line, " + row.timeAgo) // the preview and the time, no more
            compare(row.Accessible.role, Accessible.ListItem)
        }

        function test_deletingTheSecondRow_data() {
            return [{tag: "Delete key"}, {tag: "context menu by keyboard"}, {tag: "context menu by mouse"}, {tag: "swipe"}]
        }
        function test_deletingTheSecondRow(data) {
            const list = view.list
            const row = rowAt(1)
            if (data.tag === "Delete key") {
                list.forceActiveFocus()
                list.currentIndex = 1
                keyClick(Qt.Key_Delete)
            } else if (data.tag === "context menu by keyboard") {
                list.forceActiveFocus()
                list.currentIndex = 1
                keyClick(Qt.Key_Menu)
                keyClick(Qt.Key_Down)
                keyClick(Qt.Key_Return)
            } else if (data.tag === "context menu by mouse") {
                mouseClick(row, 20, row.height / 2, Qt.RightButton)
                verify(!view.viewModel.showResult, "a right click only opens the menu")
                tryVerify(() => findChild(view, "historyDeleteMenuItem").visible)
                keyClick(Qt.Key_Down)
                keyClick(Qt.Key_Return)
            } else {
                mouseDrag(row, row.width - 10, row.height / 2, -row.width + 20, 0)
            }
            tryCompare(list, "count", 2)
            compare(shownPreviews(), ["third", "first"])
            compare(MainScreenHost.storedCorrectedTexts(), ["third", "first"])
        }

        function test_reopening_data() {
            return [{tag: "Enter", row: 1, text: "second\nline"}, {tag: "click", row: 2, text: "first"}]
        }
        function test_reopening(data) {
            if (data.tag === "Enter") {
                view.list.forceActiveFocus()
                view.list.currentIndex = data.row
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(rowAt(data.row))
            }
            verify(view.viewModel.showResult)
            compare(view.viewModel.selectedCorrected, data.text)
            compare(view.viewModel.selectedHistoryId, MainScreenHost.entryId(data.row))
            compare(view.list.count, 3) // reopening changes nothing
            Presentations.dismissTopmost()
            verify(!view.viewModel.showResult)
        }

        function test_anEmptyHistoryShowsAnEmptyList() {
            MainScreenHost.reset()
            tryCompare(view.list, "count", 0)
            verify(findChild(view, "historyList").visible)
        }
    }
}
