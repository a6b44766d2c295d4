import QtQuick
import QtTest
import QtQuick.Controls.Basic
import TamoKit
import Quelmark
import QuelmarkTest

// The main screen over a real view model, history file, stand-in server and clipboard.
Item {
    id: root
    width: 430
    height: 900

    QtObject {
        id: fakeKeyboard
        property bool visible: false
    }
    Component {
        id: mainViewComponent
        MainView { anchors.fill: parent; keyboard: fakeKeyboard }
    }
    Component {
        id: symbolComponent
        SymbolImage {}
    }

    TestCase {
        id: test
        name: "MainView"
        when: windowShown

        property var view
        readonly property var vm: MainScreenContext.viewModel

        function item(name) { return findChild(view, name) }
        // Made the first time it has something to show: not there at all counts as not shown.
        function isShown(name) { const found = item(name); return found !== null && found.visible }
        function editor() { return item("spellCheckerEditor") }
        function counter() { return item("characterCounter").text }

        function init() {
            MainScreenHost.reset()
            fakeKeyboard.visible = false
            view = createTemporaryObject(mainViewComponent, root)
            verify(view)
        }
        function cleanup() {
            // A check still running must end before the next test starts.
            tryCompare(vm, "isRunning", false, 5000)
        }
        // What a screen reader finds in the window, as a plain array.
        function readerNames() { return Array.from(MainScreenHost.accessibleNames(view)) }
        // The text the result screen in `cover` shows in its field.
        function resultText(cover) {
            tryVerify(() => findChild(cover, "resultTextField") !== null)
            const field = findChild(cover, "resultTextField")
            verify(field.visible)
            return findChild(field, "spellCheckerEditor").text
        }
        function focusEditorAtEnd() {
            editor().forceActiveFocus()
            editor().cursorPosition = editor().length
            verify(editor().activeFocus)
        }

        function test_placeholderAndPasteButtonFollowTheEmptyField() {
            const placeholder = item("placeholder")
            verify(placeholder.visible)
            verify(item("pasteButton").visible)
            compare(item("placeholderText").text, "Enter Text")
            compare(counter(), "0/1000")

            focusEditorAtEnd()
            keyClick(Qt.Key_A)
            compare(vm.text, "a")
            verify(!placeholder.visible)
            compare(counter(), "1/1000")

            // The toolbar is there while the editor has the focus; its trash empties the field.
            verify(item("keyboardToolbar").visible)
            mouseClick(item("clearButton"))
            compare(vm.text, "")
            compare(editor().text, "")
            verify(placeholder.visible)
            verify(item("pasteButton").visible)
            compare(counter(), "0/1000")
        }

        // A click anywhere in the field's blank space starts typing there.
        function test_aClickBelowTheTextFocusesTheEditor() {
            vm.text = "One line"
            const field = item("spellCheckerField")
            mouseClick(field, field.width / 2, field.height * 0.7)
            verify(editor().activeFocus)
            keyClick(Qt.Key_X)
            compare(vm.text, "One linex")
        }

        function test_keyboardDownLeavesTheEditor() {
            focusEditorAtEnd()
            verify(item("keyboardToolbar").visible)
            item("hideKeyboardButton").Accessible.pressAction()
            verify(!editor().activeFocus)
            verify(!item("keyboardToolbar").visible)
        }

        function test_typingPastTheLimitIsCut() {
            vm.text = "a".repeat(998)
            focusEditorAtEnd()
            keyClick(Qt.Key_B)
            keyClick(Qt.Key_C)
            keyClick(Qt.Key_D)
            compare(vm.text, "a".repeat(998) + "bc")
            compare(editor().text, vm.text)
            compare(counter(), "1000/1000")
        }

        // The clipboard as the paste button appends it: cut to 1000 user-perceived characters.
        function test_pasteButtonCutsToTheLimit_data() {
            const family = "\u{1F468}\u200D\u{1F469}\u200D\u{1F467}"
            const flag = "\u{1F1F9}\u{1F1F7}"
            return [
                { tag: "1500 letters", unit: "x", repeat: 1500, expected: "x".repeat(1000) },
                { tag: "1500 characters with lines", unit: "ab\ncd", repeat: 300, expected: "ab\ncd".repeat(200) },
                { tag: "emoji families", unit: family, repeat: 1200, expected: family.repeat(1000) },
                { tag: "flags and combining accents", unit: flag + "e\u0301", repeat: 600, expected: (flag + "e\u0301").repeat(500) },
                { tag: "several megabytes", unit: "Lorem ipsum dolor sit amet. ", repeat: 200000,
                  expected: "Lorem ipsum dolor sit amet. ".repeat(40).slice(0, 1000) },
                { tag: "exactly the limit", unit: "é", repeat: 1000, expected: "é".repeat(1000), fits: true },
                { tag: "a short text", unit: "Hello", repeat: 1, expected: "Hello", fits: true },
            ]
        }
        function test_pasteButtonCutsToTheLimit(data) {
            MainScreenHost.setClipboard(data.unit, data.repeat)
            verify(!item("shortenedNotice").visible)
            mouseClick(item("pasteButton"))
            // A cut paste says so, and the counter warns at the limit.
            compare(item("mainTextField").showsShortenedNotice, !data.fits)
            compare(item("shortenedNotice").visible, !data.fits)
            compare(item("characterCounter").color, vm.textCount === 1000 ? NamedColors.error : NamedColors.tint3)
            compare(vm.text.length, data.expected.length)
            verify(vm.text === data.expected)
            verify(editor().text === data.expected)
            compare(vm.textCount, GraphemeText.count(data.expected))
            verify(vm.textCount <= 1000)
            verify(!item("placeholder").visible)
        }

        function test_pasteWithAnEmptyClipboardDoesNothing() {
            MainScreenHost.clearClipboard()
            item("pasteButton").Accessible.pressAction()
            compare(vm.text, "")
            verify(item("placeholder").visible)
        }

        function test_ctrlVReplacesTheSelectionWithinTheLimit() {
            vm.text = "hello world"
            MainScreenHost.setClipboard("big ", 1)
            editor().forceActiveFocus()
            editor().select(6, 11)
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(vm.text, "hello big ")

            // A huge clipboard goes in cut, and the field keeps its first 1000 characters.
            MainScreenHost.setClipboard("0123456789", 300000)
            editor().cursorPosition = 0
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(vm.text, "0123456789".repeat(100))
            compare(counter(), "1000/1000")
            verify(item("shortenedNotice").visible)
            compare(item("shortenedNoticeText").text, "The pasted text was shortened to 1,000 characters.")
            compare(item("shortenedNotice").Accessible.role, Accessible.AlertMessage)
        }

        // A paste that fits only once the selection it replaces is gone is not called shortened,
        // but one that pushes the end of the text past the limit is.
        function test_ctrlVIntoAFullFieldIsShortened_data() {
            return [
                { tag: "replaces a selection of its size", select: [0, 10], clip: "0123456789", shortened: false },
                { tag: "adds ten to a full field", select: [0, 0], clip: "0123456789", shortened: true },
            ]
        }
        function test_ctrlVIntoAFullFieldIsShortened(data) {
            vm.text = "a".repeat(1000)
            MainScreenHost.setClipboard(data.clip, 1)
            editor().forceActiveFocus()
            editor().select(data.select[0], data.select[1])
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(vm.textCount, 1000)
            compare(item("shortenedNotice").visible, data.shortened)
        }

        // The scroll bar comes once the text runs past the field, by typing or from outside, and
        // stays; a text that fits has none.
        function test_theFieldScrollsOnceItsTextRunsPastIt_data() {
            return [
                { tag: "typed", typed: true },
                { tag: "set from outside", typed: false },
            ]
        }
        function test_theFieldScrollsOnceItsTextRunsPastIt(data) {
            const scroller = item("editorScroller")
            const line = "A line of the text.\n"
            focusEditorAtEnd()
            keyClick(Qt.Key_A)
            compare(scroller.ScrollBar.vertical, null)
            const longText = line.repeat(40)
            if (data.typed)
                editor().insert(editor().length, longText)
            else
                vm.text = longText
            tryVerify(() => scroller.contentHeight > scroller.height)
            const bar = scroller.ScrollBar.vertical
            verify(bar !== null)
            verify(bar.size > 0 && bar.size < 1)
            editor().cursorPosition = 0
            tryCompare(bar, "position", 0)
            editor().cursorPosition = editor().length
            tryVerify(() => bar.position > 0)
            editor().remove(0, editor().length)
            compare(scroller.ScrollBar.vertical, bar)
        }

        function test_textSetFromOutsideReachesTheEditor() {
            vm.text = "Set by the view model"
            compare(editor().text, "Set by the view model")
            verify(!item("placeholder").visible)
            vm.text = ""
            compare(editor().text, "")
            verify(item("placeholder").visible)
        }

        function test_aRunningCheckDisablesTheFieldAndShowsTheResult() {
            const before = MainScreenHost.requestCount()
            MainScreenHost.answerNextCheck("Fix me, please.", 300)
            vm.text = "Fix me please"
            focusEditorAtEnd()
            mouseClick(item("checkButton"))
            verify(vm.isRunning)
            verify(item("loadingOverlay").visible)

            // Typing, pasting, the trash and the button do nothing while it runs.
            keyClick(Qt.Key_X)
            MainScreenHost.setClipboard("pasted", 1)
            keyClick(Qt.Key_V, Qt.ControlModifier)
            item("clearButton").Accessible.pressAction()
            item("checkButton").Accessible.pressAction()
            mouseClick(item("checkButton"))
            compare(vm.text, "Fix me please")
            verify(!item("checkButton").enabled)
            verify(!editor().enabled)

            tryCompare(vm, "isRunning", false, 5000)
            compare(MainScreenHost.requestCount() - before, 1) // the repeated taps sent nothing
            verify(!isShown("loadingOverlay"))
            verify(vm.showResult)
            const cover = item("resultCover")
            tryCompare(cover, "isPresented", true)
            compare(resultText(cover), "Fix me, please.")

            // The new entry is the first recent row; closing the cover lowers the flag.
            compare(findChild(item("recentRow0"), "recentRowText").text, "Fix me, please.")
            mouseClick(findChild(cover, "resultClose"))
            verify(!vm.showResult)
            verify(!cover.isPresented)
        }

        // A check that fails says why on the main screen; "Try Again" checks the same text again.
        function test_aFailedCheckIsShownWithAWayOn_data() {
            return [
                { tag: "refused key", status: 401, message: "The OpenAI API key is missing or invalid.", hint: true },
                { tag: "rate limit", status: 429, retryAfter: "20", message: "Rate limited by OpenAI. Retry after 20 seconds.", hint: false },
            ]
        }
        function test_aFailedCheckIsShownWithAWayOn(data) {
            const before = MainScreenHost.requestCount()
            MainScreenHost.answerStatus(data.status, data.retryAfter ?? "")
            vm.text = "Check me"
            mouseClick(item("checkButton"))
            tryCompare(vm, "isRunning", false, 5000)
            compare(MainScreenHost.requestCount() - before, 1)
            const banner = item("checkFailure")
            verify(banner.visible)
            compare(item("failureMessage").text, data.message)
            compare(banner.Accessible.role, Accessible.AlertMessage)
            compare(item("failureSettingsHint").visible, data.hint)
            compare(item("failureSettings").visible, data.hint) // "Open Settings" where the key is set
            if (data.hint)
                verify(item("failureSettingsHint").text.indexOf("OPENAI_API_KEY") >= 0)
            verify(!vm.showResult)

            MainScreenHost.answerNextCheck("Check me.", 0)
            mouseClick(item("failureRetry"))
            verify(!banner.visible)
            tryCompare(vm, "showResult", true, 5000)
            compare(MainScreenHost.requestCount() - before, 2)
            verify(Presentations.dismissTopmost())
        }

        // Cancel on the overlay (or Escape, through the presentation stack) ends a stalled check.
        function test_cancelEndsAStalledCheck_data() {
            return [ { tag: "button", byEscape: false }, { tag: "escape", byEscape: true } ]
        }
        function test_cancelEndsAStalledCheck(data) {
            const before = MainScreenHost.requestCount()
            MainScreenHost.answerNever()
            vm.text = "Stalled"
            mouseClick(item("checkButton"))
            verify(vm.isRunning)
            const cancel = item("loadingCancel")
            verify(cancel.visible)
            compare(cancel.Accessible.name, "Cancel")
            tryVerify(() => MainScreenHost.requestCount() - before === 1)
            if (data.byEscape)
                verify(Presentations.dismissTopmost())
            else
                mouseClick(cancel)
            verify(!vm.isRunning)
            verify(!isShown("loadingOverlay"))
            wait(200)
            compare(MainScreenHost.requestCount() - before, 1)
            verify(!vm.showResult)
            verify(!isShown("checkFailure"))
            compare(vm.text, "Stalled")
            compare(Presentations.depth, 0)
        }

        function test_recentRows_data() {
            return [
                { tag: "no entries", entries: [], rows: [] },
                { tag: "one entry", entries: ["Only one."], rows: ["Only one."] },
                { tag: "five entries", entries: ["1st", "2nd", "3rd", "4th line one\nline two", "5th\r\nwith\u2028breaks"],
                  rows: ["5th with breaks", "4th line one line two"] },
            ]
        }
        function test_recentRows(data) {
            MainScreenHost.addEntries(data.entries)
            const block = item("lastHistory")
            compare(block.isEmpty, data.rows.length === 0)
            if (data.rows.length === 0)
                compare(block.height, 0)
            for (let i = 0; i < 3; ++i) {
                const row = item("recentRow" + i)
                if (i < data.rows.length) {
                    verify(row && row.visible)
                    compare(findChild(row, "recentRowText").text, data.rows[i])
                    compare(row.Accessible.name, data.rows[i])
                } else {
                    verify(!row)
                }
            }
        }

        function test_aTappedRowOpensThatEntry_data() {
            return [ { tag: "click", byReader: false }, { tag: "screen reader", byReader: true } ]
        }
        function test_aTappedRowOpensThatEntry(data) {
            MainScreenHost.addEntries(["oldest", "middle", "newest"])
            const row = item("recentRow1")
            // Clicked where it is shown: once the block has laid it out.
            tryVerify(() => row.height > 0, 1000, "the row is laid out")
            if (data.byReader)
                row.Accessible.pressAction()
            else
                mouseClick(row)
            verify(vm.showResultByHistory)
            verify(!vm.showResult)
            compare(vm.selectedResultId, MainScreenHost.entryId(1))
            compare(MainScreenHost.selectedCorrected(), "middle")
            const cover = item("resultCover")
            tryCompare(cover, "isPresented", true)
            compare(resultText(cover), "middle")
            verify(Presentations.dismissTopmost())
            verify(!vm.showResultByHistory)
        }

        function test_seeAllTogglesTheHistorySheet() {
            MainScreenHost.addEntries(["an entry"])
            const block = item("lastHistory")
            compare(item("seeAllButton").Accessible.name, "See All")
            mouseClick(item("seeAllButton"))
            verify(block.seeAllTapped)
            tryCompare(item("historySheet"), "isPresented", true)
            verify(Presentations.dismissTopmost())
            verify(!block.seeAllTapped)
            // Presented again on the next tap.
            item("seeAllButton").Accessible.pressAction()
            verify(item("historySheet").isPresented)
            verify(Presentations.dismissTopmost())
        }

        function test_gearPresentsTheSettings() {
            compare(item("settingsButton").Accessible.name, "Settings")
            mouseClick(item("settingsButton"))
            verify(vm.showSettings)
            const cover = item("settingsCover")
            verify(cover.isPresented)
            mouseClick(findChild(cover, "titleViewClose"))
            verify(!vm.showSettings)
            // The flag alone presents it again.
            vm.showSettings = true
            verify(cover.isPresented)
            vm.showSettings = false
            verify(!cover.isPresented)
        }

        function test_ctrlReturnStartsACheckOnlyWhenNothingCoversTheScreen() {
            vm.text = "Check me"
            vm.showSettings = true
            keyClick(Qt.Key_Return, Qt.ControlModifier)
            verify(!vm.isRunning)
            vm.showSettings = false

            MainScreenHost.answerNextCheck("Checked.", 50)
            focusEditorAtEnd()
            keyClick(Qt.Key_Return, Qt.ControlModifier)
            verify(vm.isRunning)
            compare(vm.text, "Check me") // no line break went into the text
            tryCompare(vm, "showResult", true, 5000)
            compare(MainScreenHost.selectedCorrected(), "Checked.")
        }

        function test_theKeyboardHidesTheRecentHistory() {
            MainScreenHost.addEntries(["an entry"])
            const block = item("lastHistory")
            verify(block.visible)
            fakeKeyboard.visible = true
            verify(!block.visible)
            fakeKeyboard.visible = false
            verify(block.visible)
        }

        function test_everyControlIsNamedForScreenReaders() {
            MainScreenHost.addEntries(["an entry"])
            focusEditorAtEnd()
            const expected = {
                settingsButton: "Settings", checkButton: "Check", pasteButton: "Paste",
                clearButton: "Clear Text", hideKeyboardButton: "Hide Keyboard", seeAllButton: "See All",
                recentRow0: "an entry", spellCheckerEditor: "Enter Text", characterCounter: "0/1000"
            }
            for (const name in expected) {
                compare(item(name).Accessible.name, expected[name], name)
                verify(item(name).Accessible.role !== Accessible.NoRole, name)
            }
        }
            // Focus at start, Tab out of the field both ways, Ctrl+Tab types a tab.
        function test_keyboardInTheField_data() {
            return [
                { tag: "Tab leaves forward", key: Qt.Key_Tab, modifiers: Qt.NoModifier, text: "abc", focused: "clearButton" },
                { tag: "Shift+Tab leaves backward", key: Qt.Key_Backtab, modifiers: Qt.ShiftModifier, text: "abc", focused: "settingsButton" },
                { tag: "Ctrl+Tab types a tab", key: Qt.Key_Tab, modifiers: Qt.ControlModifier, text: "abc\t", focused: "spellCheckerEditor" },
            ]
        }
        function test_keyboardInTheField(data) {
            tryVerify(() => editor().activeFocus, 1000, "the field takes the focus when the screen opens")
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            keyClick(Qt.Key_C)
            keyClick(data.key, data.modifiers)
            compare(vm.text, data.text)
            verify(item(data.focused).activeFocus, root.Window.activeFocusItem)
        }

        // Tab reaches every control in reading order, each with a visible focus ring, in both palettes.
        function test_tabReachesEveryControlWithAFocusRing_data() {
            return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
        }
        function test_tabReachesEveryControlWithAFocusRing(data) {
            NamedColors.dark = data.dark
            MainScreenHost.addEntries(["older", "newer"])
            const chain = [
                { name: "settingsButton", ring: "focusRing" },
                { name: "pasteButton", ring: "focusRing" },
                { name: "spellCheckerEditor", ring: "fieldFocusRing" },
                { name: "clearButton", ring: "focusRing" },
                { name: "hideKeyboardButton", ring: "focusRing" },
                { name: "seeAllButton", ring: "focusRing" }, // Check is disabled on the empty field
                { name: "recentRow0", ring: "focusRing" },
                { name: "recentRow1", ring: "focusRing" },
                { name: "settingsButton", ring: "focusRing" },
            ]
            item("settingsButton").forceActiveFocus(Qt.TabFocusReason)
            for (let i = 0; i < chain.length; ++i) {
                if (i > 0)
                    keyClick(Qt.Key_Tab)
                const control = item(chain[i].name)
                verify(control.activeFocus, chain[i].name + " after " + i + " Tabs, not " + root.Window.activeFocusItem)
                const ring = chain[i].ring === "fieldFocusRing" ? item("fieldFocusRing") : findChild(control, "focusRing")
                verify(ring && ring.visible, chain[i].name + " shows its ring")
                compare(ring.border.color, NamedColors.tint)
                verify(ring.border.width >= 2)
            }
            verify(!item("fieldFocusRing").visible) // the field's ring goes with its focus
            NamedColors.dark = false
        }

        // Opening a cover moves the focus into it; closing it gives the focus back.
        function test_focusReturnsWhereItWasWhenACoverCloses_data() {
            return [
                { tag: "settings", opener: "settingsButton", cover: "settingsCover" },
                { tag: "See All", opener: "seeAllButton", cover: "historySheet" },
                { tag: "a recent row", opener: "recentRow0", cover: "resultCover" },
            ]
        }
        function test_focusReturnsWhereItWasWhenACoverCloses(data) {
            MainScreenHost.addEntries(["an entry"])
            const opener = item(data.opener)
            opener.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            const cover = item(data.cover)
            tryCompare(cover, "isPresented", true)
            const focusInCover = () => Presentations.isInside(root.Window.activeFocusItem, cover)
            tryVerify(focusInCover, 1000, "the focus moves into the cover")
            verify(!opener.activeFocus)
            // Tab stays inside the cover: nothing beneath takes the focus.
            for (let i = 0; i < 3; ++i) {
                keyClick(Qt.Key_Tab)
                verify(focusInCover(), "Tab " + i + " went to " + root.Window.activeFocusItem)
            }
            verify(Presentations.dismissTopmost())
            verify(!cover.isPresented)
            tryVerify(() => opener.activeFocus, 1000, "focus back on " + data.opener)
        }

        // While anything covers the main screen, a screen reader finds none of its controls,
        // and it does find what the cover says.
        function test_aCoverHidesTheScreenBeneathFromScreenReaders_data() {
            return [
                { tag: "settings", open: () => vm.showSettings = true, says: name => name === "Close" },
                { tag: "history sheet", open: () => item("lastHistory").seeAllTapped = true,
                  says: name => name.startsWith("an entry, ") },
                { tag: "result", open: () => vm.openHistoryEntry(0),
                  says: name => name === "Before" || name === "After" },
            ]
        }
        function test_aCoverHidesTheScreenBeneathFromScreenReaders(data) {
            MainScreenHost.addEntries(["an entry"])
            const beneath = ["Paste", "Enter Text", "Check", "See All", "an entry", "0/1000"]
            let names = readerNames()
            for (const name of beneath)
                verify(names.includes(name), name + " is found while nothing covers the screen")
            verify(!names.some(data.says), "a hidden cover says nothing")

            data.open()
            tryVerify(() => readerNames().some(data.says), 1000)
            names = readerNames()
            // The result screen shows the entry's text in a text field of its own.
            const alsoInCover = data.tag === "result" ? ["an entry", "Enter Text"] : []
            for (const name of beneath.filter(n => !alsoInCover.includes(n)))
                verify(!names.includes(name), name + " is hidden beneath the cover: " + names)
            verify(names.includes("Close"), names.join("|"))

            verify(Presentations.dismissTopmost())
            tryVerify(() => readerNames().includes("Check"), 1000, readerNames().join("|"))
            verify(!readerNames().some(data.says))
        }

        function test_theLoadingOverlayHidesTheScreenFromScreenReaders() {
            MainScreenHost.answerNextCheck("Done.", 300)
            vm.text = "Some text"
            verify(vm.check())
            const names = readerNames()
            verify(!names.includes("Check") && !names.includes("Enter Text"), names)
            tryCompare(vm, "isRunning", false, 5000)
            verify(Presentations.dismissTopmost())
        }

        // Blank text: Check is disabled, says why on hover and on Ctrl+Return, and nothing is sent.
        function test_blankTextCannotBeChecked_data() {
            return [
                { tag: "empty", text: "" },
                { tag: "spaces and line breaks", text: "   \n\n \t " },
            ]
        }
        function test_blankTextCannotBeChecked(data) {
            const requestsBefore = MainScreenHost.requestCount()
            vm.text = data.text
            const button = item("checkButton")
            verify(!button.enabled)
            compare(button.Accessible.description, "Type or paste a text to check.")
            verify(!isShown("checkHint"))
            mouseMove(button, button.width / 2, button.height / 2)
            tryVerify(() => isShown("checkHint"), 2000)
            const hint = item("checkHint")
            compare(item("checkHintText").text, "Type or paste a text to check.")
            mouseMove(view, 10, view.height - 10)
            tryCompare(hint, "visible", false, 2000)

            focusEditorAtEnd()
            keyClick(Qt.Key_Return, Qt.ControlModifier)
            verify(!vm.isRunning)
            verify(hint.visible)
            mouseClick(button)
            wait(50)
            compare(MainScreenHost.requestCount(), requestsBefore)
            compare(MainScreenHost.historyCount(), 0)

            keyClick(Qt.Key_X)
            verify(button.enabled)
            compare(button.Accessible.description, "")
            verify(!hint.visible)
        }

        // Text left unstyled, and the editor before its style is set, take the body style.
        function test_theDefaultFontIsTheBodyStyle() {
            compare(Qt.application.font.family, Typography.body.family)
            compare(Qt.application.font.pixelSize, Typography.body.pixelSize)
            compare(Qt.application.font.weight, Typography.body.weight)
            compare(editor().font.pixelSize, Typography.body.pixelSize)
        }

        // Symbols are drawn from one font size and scaled, so their room must follow `size`.
        function test_aSymbolTakesRoomInProportionToItsSize_data() {
            return [
                { tag: "an icon glyph", name: "gear" },
                { tag: "a text character", name: "equal" },
            ]
        }
        function test_aSymbolTakesRoomInProportionToItsSize(data) {
            verify(Symbols.hasSymbol(data.name))
            const sizes = [11, 17, 22, 34]
            const symbols = sizes.map(size => createTemporaryObject(symbolComponent, root, { name: data.name, size: size }))
            for (let i = 0; i < sizes.length; ++i) {
                verify(symbols[i].visible)
                verify(symbols[i].implicitHeight > 0)
                fuzzyCompare(symbols[i].implicitHeight / symbols[0].implicitHeight, sizes[i] / sizes[0], 0.08)
                fuzzyCompare(symbols[i].implicitWidth / symbols[0].implicitWidth, sizes[i] / sizes[0], 0.08)
            }
            verify(!createTemporaryObject(symbolComponent, root, { name: "no.such.symbol" }).visible)
        }
    }
}
