import QtQuick
import QtTest
import TamoKit
import Quelmark
import QuelmarkTest

// The result screen over a real result view model, history file, stand-in server, clipboard,
// analytics sink and a speech output driven by hand.
Item {
    id: root
    width: 430
    height: 900

    Component {
        id: resultComponent
        ResultView { anchors.fill: parent }
    }

    TestCase {
        id: test
        name: "ResultView"
        when: windowShown

        property var view
        property int requestsBefore: 0
        // Requests the stand-in server received during this test.
        function requestCount() { return MainScreenHost.requestCount() - requestsBefore }

        function item(name) { return findChild(view, name) }
        // A tile reached with the keyboard scrolls into view; then it is clicked.
        function tap(tile) {
            const target = item(tile)
            verify(target, tile)
            target.forceActiveFocus(Qt.TabFocusReason)
            mouseClick(target)
        }
        function open(id) {
            view = createTemporaryObject(resultComponent, root, { entryId: id })
            verify(view && view.viewModel)
            return view.viewModel
        }
        function openPlain(text) { return open(MainScreenHost.addCheckedEntry("entered " + text, text, "[]")) }
        function fieldText() { return findChild(item("resultTextField"), "spellCheckerEditor").text }
        function waitIdle(vm) { tryCompare(vm, "isRunning", false, 5000) }
        function checkShaped(corrected) {
            return JSON.stringify({ language: "en", corrected: corrected, issues: [] })
        }

        function init() {
            MainScreenHost.reset()
            requestsBefore = MainScreenHost.requestCount()
        }
        function cleanup() {
            if (view && view.viewModel)
                waitIdle(view.viewModel)
            root.width = 430
        }

        function test_segmentsAndNavigatorFollowTheStep() {
            const vm = openPlain("Checked text.")
            compare(vm.selectedSegment, 1)
            compare(vm.stepIndex, 1)
            verify(item("stepNavigator").visible)
            compare(item("stepTitle").text, "Spell Check")
            compare(item("stepNumber").text, "2")
            // On the last step the right arrow is off, the left one on.
            verify(!item("nextStep").enabled)
            verify(item("previousStep").enabled)
            compare(fieldText(), "Checked text.")

            mouseClick(item("previousStep"))
            compare(vm.stepIndex, 0)
            verify(!item("previousStep").enabled)
            verify(item("nextStep").enabled)
            compare(fieldText(), "entered Checked text.")
            // A click on the disabled arrow does nothing.
            mouseClick(item("previousStep"))
            compare(vm.stepIndex, 0)

            // Right moves on while the text field has no focus.
            view.forceActiveFocus()
            keyClick(Qt.Key_Right)
            compare(vm.stepIndex, 1)

            // "Before" shows the entered text and hides the navigator.
            mouseClick(item("segment0"))
            compare(vm.selectedSegment, 0)
            compare(fieldText(), "entered Checked text.")
            verify(!item("stepNavigator").visible)
            mouseClick(item("segment1"))
            compare(fieldText(), "Checked text.")
            verify(item("stepNavigator").visible)
        }

        // A step longer than typing may make (an expansion) is shown whole, sent whole to the next
        // tool and stored whole; typing into it cannot make it longer.
        function test_aLongStepIsShownSentAndKeptWhole() {
            const longText = "Expanded sentence. ".repeat(160) // 3,040 characters
            const id = MainScreenHost.addCheckedEntry("entered", longText, "[]")
            const vm = open(id)
            compare(fieldText().length, longText.length)
            compare(vm.text, longText)

            const editor = findChild(item("resultTextField"), "spellCheckerEditor")
            editor.forceActiveFocus()
            editor.cursorPosition = editor.length
            keyClick(Qt.Key_X)
            compare(fieldText(), longText)
            compare(vm.text, longText)

            MainScreenHost.answerText(checkShaped("\"Short.\""))
            tap("tool_Summarize")
            waitIdle(vm)
            const stored = MainScreenHost.storedStepTexts(id)
            compare(stored.length, 3)
            compare(stored[1], longText)
            compare(stored[2], "Short.")
        }

        // A tool runs against the stand-in server and its answer becomes the new, shown step.
        function test_aToolAddsAStep() {
            const vm = openPlain("Long text to shorten.")
            MainScreenHost.answerText(checkShaped("\"Short.\""), 100)
            tap("tool_Summarize")
            verify(vm.isRunning)
            verify(item("resultLoading").visible)
            // Nothing else reacts while it runs.
            verify(!item("tool_Rewrite").enabled)
            waitIdle(vm)
            compare(vm.stepCount, 3)
            compare(vm.stepIndex, 2)
            compare(fieldText(), "Short.")
            compare(item("stepTitle").text, "Summarize")
            compare(item("stepNumber").text, "3")
            verify(!item("nextStep").enabled)
            compare(MainScreenHost.loggedTools(), ["Summarize"])
        }

        function test_thePickerChoosesOrIsDismissed_data() {
            return [
                { tag: "choose", tile: "tool_Translate", option: "option_Greek", logged: "Translate" },
                { tag: "dismiss", tile: "tool_Change Tone", option: "", logged: "Change Tone" },
            ]
        }
        function test_thePickerChoosesOrIsDismissed(data) {
            const vm = openPlain("Hello there.")
            if (data.option !== "")
                MainScreenHost.answerText("Γεια σας.", 0)
            tap(data.tile)
            const sheet = item("pickerSheet")
            verify(sheet.isPresented)
            compare(MainScreenHost.loggedTools(), [data.logged]) // logged at the tap, not at the choice
            tryVerify(() => findChild(sheet, "optionList") !== null)
            if (data.option !== "") {
                tryVerify(() => findChild(sheet, data.option) !== null)
                const row = findChild(sheet, data.option)
                tryCompare(findChild(sheet, "presentedBody"), "y", 40) // the sheet has slid in
                mouseClick(row)
                verify(!sheet.isPresented)
                waitIdle(vm)
                compare(vm.stepCount, 3)
                compare(item("stepTitle").text, "Translate - Greek")
                compare(fieldText(), "Γεια σας.")
            } else {
                mouseClick(findChild(sheet, "titleViewClose"))
                verify(!sheet.isPresented)
                wait(100)
                verify(!vm.isRunning)
                compare(requestCount(), 0)
                compare(vm.stepCount, 2)
            }
        }

        function test_speechFollowsTheTileAndStopsWithTheScreen() {
            openPlain("Read me aloud.")
            const tile = item("tool_Text-to-Speech")
            compare(tile.img, "speaker.wave.3")
            mouseClick(tile)
            compare(MainScreenHost.spokenTexts(), ["Read me aloud."])
            compare(tile.img, "speaker.slash")
            // The reading ends by itself: the icon comes back.
            MainScreenHost.finishSpeaking()
            tryCompare(tile, "img", "speaker.wave.3")

            mouseClick(tile)
            compare(tile.img, "speaker.slash")
            const stops = MainScreenHost.speechStops()
            view.destroy()
            tryVerify(() => MainScreenHost.speechStops() > stops)
            view = null
        }

        function test_copyAndTheRefusedExpansionShowTheirNotices() {
            const vm = openPlain("Copy this.")
            tap("tool_Copy")
            compare(MainScreenHost.clipboardText(), "Copy this.")
            const copied = item("copyToast")
            verify(copied.isShowing)
            compare(findChild(copied, "toastTitle").text, "COPIED_TO_CLIPBOARD")
            mouseClick(copied)
            verify(!copied.isShowing)

            vm.text = "x".repeat(1001)
            tap("tool_Expand")
            const refused = item("expandToast")
            verify(refused.isShowing)
            compare(refused.subtitle, "The text is too long for expansion.")
            compare(requestCount(), 0)
            tryCompare(refused, "isShowing", false, 3000) // it goes after two seconds
        }

        function test_anAnalysisOpensThePopup() {
            const vm = openPlain("Analyse this.")
            MainScreenHost.answerText(Array(60).fill("A line of the analysis.").join("\n"), 0)
            tap("tool_Readability Analysis")
            waitIdle(vm)
            const popup = item("resultPopup")
            verify(popup.isShowing)
            compare(popup.title, "Readability Analysis")
            compare(vm.stepCount, 2) // no step
            const sheet = findChild(popup, "popupSheet")
            tryVerify(() => popup.contentHeight > 0)
            compare(sheet.height, view.height * 0.7) // a long answer stops at 70 % and scrolls
            verify(Presentations.dismissTopmost())
            tryCompare(vm, "showPopup", false)
        }

        // A failed tool says why and offers "Try Again"; a stalled one can be cancelled.
        function test_failuresAreShownAndCanBeRetriedOrCancelled() {
            const vm = openPlain("Some text.")
            MainScreenHost.answerStatus(401)
            tap("tool_Rewrite")
            waitIdle(vm)
            const banner = item("resultFailure")
            verify(banner.visible)
            compare(findChild(banner, "failureMessage").text, "The OpenAI API key is missing or invalid.")
            verify(findChild(banner, "failureSettingsHint").visible)
            compare(requestCount(), 1)

            MainScreenHost.answerText(checkShaped("Better text."), 0)
            mouseClick(findChild(banner, "failureRetry"))
            waitIdle(vm)
            verify(!banner.visible)
            compare(vm.stepCount, 3)

            MainScreenHost.answerNever()
            tap("tool_Summarize")
            verify(vm.isRunning)
            tryVerify(() => requestCount() === 3)
            mouseClick(item("loadingCancel"))
            verify(!vm.isRunning)
            wait(200)
            compare(vm.stepCount, 3)
            verify(!banner.visible)
            compare(requestCount(), 3)
        }

        function test_everyControlIsNamedForScreenReaders() {
            openPlain("Named.")
            const expected = {
                segment0: "Before", segment1: "After", resultClose: "Close",
                previousStep: "Previous Step", nextStep: "Next Step",
                "tool_Copy": "Copy", "tool_Share": "Share", "tool_Text-to-Speech": "Text-to-Speech",
                "tool_Translate": "Translate", "tool_Summarize": "Summarize", "tool_Expand": "Expand",
                "tool_Change Style": "Change Style", "tool_Change Tone": "Change Tone", "tool_Rewrite": "Rewrite",
                "tool_Readability Analysis": "Readability Analysis", "tool_Sentiment Analysis": "Sentiment Analysis"
            }
            for (const name in expected) {
                compare(item(name).Accessible.name, expected[name], name)
                verify(item(name).Accessible.role !== Accessible.NoRole, name)
                if (name.startsWith("tool_"))
                    verify(Symbols.hasSymbol(item(name).img), name + " has a symbol")
            }
            verify(Symbols.hasSymbol("speaker.slash"))
            // Tab walks through the tiles, each showing its focus ring.
            item("tool_Copy").forceActiveFocus(Qt.TabFocusReason)
            verify(item("tool_Copy").visualFocus)
            keyClick(Qt.Key_Tab)
            verify(item("tool_Share").activeFocus)
        }

        // The layout at a phone's width, between a phone and a desktop, and on a desktop: how many
        // text columns, how wide and where, and whether the tools wrap into rows or scroll.
        function test_theLayoutFollowsTheWidth_data() {
            return [
                { tag: "phone", width: 430, sideBySide: false, columns: 1, toolRows: 1, toolsScroll: true },
                { tag: "medium", width: 800, sideBySide: false, columns: 1, toolRows: 2, toolsScroll: false },
                { tag: "desktop", width: 1200, sideBySide: true, columns: 2, toolRows: 1, toolsScroll: false },
                { tag: "very wide", width: 2200, sideBySide: true, columns: 2, toolRows: 1, toolsScroll: false },
            ]
        }
        function test_theLayoutFollowsTheWidth(data) {
            root.width = data.width
            openPlain("Checked text.")
            waitForRendering(view)
            const before = item("resultBeforeField")
            const after = item("resultTextField")
            compare(item("segments").visible, !data.sideBySide)
            compare(before.visible, data.sideBySide)
            compare(item("beforeTitle").visible, data.sideBySide)
            compare(item("afterTitle").visible, data.sideBySide)
            verify(after.visible)
            if (data.sideBySide) {
                // Before on the left, After beside it, equally wide, on the same line.
                compare(before.y, after.y)
                compare(before.width, after.width)
                compare(before.x + before.width, after.x)
                compare(findChild(before, "spellCheckerEditor").text, "entered Checked text.")
                compare(fieldText(), "Checked text.")
                // Each title over its own pane.
                const title = item("afterTitle")
                compare(title.x + title.width / 2, after.x + after.width / 2)
            }

            // The columns grow up to their reading width and are centred beyond it.
            const columns = item("resultColumns")
            compare(columns.width, Math.min(data.width, data.columns * ReadingColumn.width))
            compare(columns.x, (data.width - columns.width) / 2)

            // Every tile lies inside the panel, in as many rows as expected; the strip scrolls
            // sideways only when they do not fit.
            const strip = item("toolStrip")
            compare(strip.contentWidth > strip.width, data.toolsScroll)
            const rows = new Set()
            for (const name of ["tool_Copy", "tool_Share", "tool_Translate", "tool_Rewrite", "tool_Sentiment Analysis"]) {
                const tile = item(name)
                rows.add(tile.mapToItem(strip, 0, 0).y)
                if (!data.toolsScroll) {
                    const place = tile.mapToItem(strip, 0, 0)
                    verify(place.x >= 0 && place.x + tile.width <= strip.width, name + " inside the panel")
                    verify(place.y >= 0 && place.y + tile.height <= strip.height, name + " inside the panel")
                }
            }
            compare(rows.size, data.toolRows)
        }

        // Side by side, "Before" is there to read and select, never to edit; the pane beside it
        // shows "After", and the segment chosen in a narrow window comes back when it narrows again.
        // Tab goes from "Before" to "After", as they are seen.
        function test_beforeAndAfterSideBySide() {
            const vm = openPlain("Checked text.")
            mouseClick(item("segment0"))
            compare(vm.selectedSegment, 0)

            root.width = 1200
            waitForRendering(view)
            compare(vm.selectedSegment, 1)
            compare(fieldText(), "Checked text.")
            verify(item("stepNavigator").visible)
            const before = findChild(item("resultBeforeField"), "spellCheckerEditor")
            compare(before.Accessible.name, "Before")
            compare(findChild(item("resultTextField"), "spellCheckerEditor").Accessible.name, "After")

            before.forceActiveFocus(Qt.TabFocusReason)
            verify(findChild(item("resultBeforeField"), "fieldFocusRing").visible)
            before.cursorPosition = before.length
            keyClick(Qt.Key_X)
            keyClick(Qt.Key_Tab, Qt.ControlModifier)
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(before.text, "entered Checked text.")
            verify(!findChild(item("resultBeforeField"), "keyboardToolbar").visible)
            keyClick(Qt.Key_Tab)
            verify(findChild(item("resultTextField"), "spellCheckerEditor").activeFocus)
            keyClick(Qt.Key_Backtab)
            verify(before.activeFocus)

            root.width = 430
            compare(vm.selectedSegment, 0)
            compare(fieldText(), "entered Checked text.")
            compare(findChild(item("resultTextField"), "spellCheckerEditor").Accessible.name, "Enter Text")
        }

        // Side by side, the review of pending issues takes the place of "After", its card under
        // its text, and ends in the reviewed step.
        function test_theReviewSitsBesideBefore() {
            root.width = 1200
            const issues = [{ original: "Teh", replacement: "The", occurrence: 1, type: "spelling", explanation: "A typo." }]
            const vm = open(MainScreenHost.addCheckedEntry("Teh cat.", "The cat.", JSON.stringify(issues)))
            waitForRendering(view)
            const before = item("resultBeforeField")
            const review = item("issueReview")
            verify(review.visible)
            verify(!item("resultTextField").visible)
            compare(before.x + before.width, review.x)
            compare(before.y, review.y)
            const card = item("issueCard")
            const text = item("reviewTextScroller")
            verify(card.visible)
            verify(card.mapToItem(review, 0, 0).y >= text.mapToItem(review, 0, text.height).y)
            compare(item("afterTitle").x + item("afterTitle").width / 2, review.x + review.width / 2)

            item("acceptButton").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            tryVerify(() => item("resultTextField").visible)
            compare(fieldText(), "The cat.")
            compare(vm.selectedSegment, 1)
        }
    }
}
