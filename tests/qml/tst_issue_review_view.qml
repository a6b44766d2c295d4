import QtQuick
import QtTest
import TamoKit
import Quelmark
import QuelmarkTest

// The review inside the result screen, over real sessions built from stored entries.
Item {
    id: root
    width: 430
    height: 900

    Component {
        id: resultComponent
        ResultView { anchors.fill: parent }
    }

    TestCase {
        name: "IssueReviewView"
        when: windowShown

        property var view

        function item(name) { return findChild(view, name) }
        function issue(original, replacement, occurrence, explanation, type) {
            return { original: original, replacement: replacement, occurrence: occurrence,
                     type: type ?? "spelling", explanation: explanation ?? ("Fix " + original + ".") }
        }
        function open(text, corrected, issues) {
            const id = MainScreenHost.addCheckedEntry(text, corrected, JSON.stringify(issues))
            view = createTemporaryObject(resultComponent, root, { entryId: id })
            verify(view && view.viewModel)
            return id
        }
        function session() { return view.viewModel.lastReviewSession }
        // The marked text as the reader sees it (not its markup).
        function shownText() {
            const text = item("reviewText")
            return text.getText(0, text.length)
        }

        function init() { MainScreenHost.reset() }

        function test_rejectAcceptAndAcceptAll() {
            const id = open("Their going too the park tomorow.", "They're going to the park tomorrow.", [
                issue("Their", "They're", 1, "“Their” shows ownership.", "grammar"),
                issue("too", "to", 1, "“Too” means also.", "wordChoice"),
                issue("tomorow", "tomorrow", 1, "Misspelt.", "spelling")])
            const review = item("issueReview")
            verify(review.visible)
            verify(!item("resultTextField").visible)
            const done = signalSpy.createObject(review, { target: review, signalName: "done" })

            compare(item("issueCounter").text, "1/3")
            compare(item("issueExplanation").text, "“Their” shows ownership.")
            compare(item("issueKindTitle").text, "GRAMMAR")
            verify(item("issueKindIcon").isKnown)
            // The focused issue sits on the light background; the others are red and underlined.
            const runs = session().textRuns
            compare(runs.filter(r => r.focusBackground).length, 1)
            compare(runs.filter(r => r.foreground === "wrongRed" && r.underline).length, 2)

            // Reject keeps the counter and moves the card on.
            mouseClick(item("rejectButton"))
            compare(item("issueCounter").text, "1/3")
            compare(item("issueExplanation").text, "“Too” means also.")
            compare(item("issueKindTitle").text, "WORD CHOICE")
            compare(shownText(), "Their going too the park tomorow.")

            // Accept applies the change, turns it green and advances the counter.
            mouseClick(item("acceptButton"))
            compare(shownText(), "Their going to the park tomorow.")
            compare(item("issueCounter").text, "2/3")
            verify(session().textRuns.some(r => r.foreground === "myGreen"))
            compare(done.count, 0)

            // Accept All ends the review: done once, the field comes back with the text stored.
            mouseClick(item("acceptAllButton"))
            compare(done.count, 1)
            compare(done.signalArguments[0][0], "Their going to the park tomorrow.")
            compare(done.signalArguments[0][1].length, 3) // the whole list, rejected ones too
            verify(!review.visible)
            verify(item("resultTextField").visible)
            verify(item("stepNavigator").visible)
            compare(findChild(item("resultTextField"), "spellCheckerEditor").text, "Their going to the park tomorrow.")
            compare(MainScreenHost.storedStepTexts(id)[1], "Their going to the park tomorrow.")
        }

        // Each 'teh' is replaced where the answer found it, however the first acceptance
        // changed how often 'teh' appears.
        function test_sameWordTwiceBothReplaced() {
            open("teh cat teh dog", "the cat the dog", [issue("teh", "the", 1), issue("teh", "the", 2)])
            const review = item("issueReview")
            const done = signalSpy.createObject(review, { target: review, signalName: "done" })
            mouseClick(item("acceptButton"))
            compare(shownText(), "the cat teh dog")
            compare(session().textRuns.filter(r => r.focusBackground).map(r => [r.start, r.end]), [[8, 11]])
            mouseClick(item("acceptButton"))
            compare(done.count, 1)
            compare(done.signalArguments[0][0], "the cat the dog")
        }

        // The accepted 'new york' took part of the place of 'york city': that issue is no
        // longer marked nor applied, yet the card still shows it and "Accept" only marks it handled.
        function test_anIssueWhosePlaceWasReplaced() {
            open("new york city", "New York City", [issue("new york", "New York", 1), issue("york city", "York City", 1)])
            const review = item("issueReview")
            const done = signalSpy.createObject(review, { target: review, signalName: "done" })
            mouseClick(item("acceptButton"))
            compare(shownText(), "New York city")
            verify(item("issueCard").visible)
            compare(item("issueCounter").text, "2/2")
            verify(!session().textRuns.some(r => r.focusBackground || r.underline))
            mouseClick(item("acceptButton"))
            compare(done.count, 1)
            compare(done.signalArguments[0][0], "New York city")
        }

        // Model text and explanations are shown as the literal characters they are.
        function test_markupInTheAnswerStaysText_data() {
            return [
                { tag: "tags", text: "Use <b>bold</b> and <img src=x.png> here.", original: "<b>bold</b>" },
                { tag: "entities", text: "Fish &amp; chips &lt; 3 & a lone < sign.", original: "&amp;" },
                { tag: "breaks", text: "Line one\nline  two\twith <i>tab</i>", original: "<i>tab</i>" },
            ]
        }
        function test_markupInTheAnswerStaysText(data) {
            open(data.text, data.text, [issue(data.original, "x", 1, "Says <b>why</b> &amp; <img src=y>")])
            compare(shownText().replace(/[\u2028\u2029]/g, "\n"), data.text) // a shown line break is a separator
            compare(item("issueExplanation").text, "Says <b>why</b> &amp; <img src=y>")
            compare(item("issueExplanation").textFormat, Text.PlainText)
        }

        // A long text scrolls to keep the focused issue in view.
        function test_theFocusedIssueStaysInView() {
            const text = Array(60).fill("A sentence that fills the block.").join(" ") + " The lsat word."
            open(text, text, [issue("lsat", "last", 1)])
            const scroller = item("reviewTextScroller")
            verify(scroller.contentHeight > scroller.height)
            tryVerify(() => scroller.contentY > 0)
            compare(scroller.contentY + scroller.height >= scroller.contentHeight - 40, true)
        }

        // Each kind shows its own title and a symbol the icon font draws.
        function test_everyKindHasItsSymbolAndTitle() {
            const kinds = [["spelling", "SPELLING"], ["capitalization", "CAPITALIZATION"], ["punctuation", "PUNCTUATION"],
                           ["grammar", "GRAMMAR"], ["wordChoice", "WORD CHOICE"], ["clarity", "CLARITY"]]
            const words = kinds.map((kind, i) => "word" + i)
            open(words.join(" "), words.join(" "), kinds.map((kind, i) => issue(words[i], "w" + i, 1, "Why.", kind[0])))
            const icons = []
            for (const kind of kinds) {
                compare(item("issueKindTitle").text, kind[1])
                verify(item("issueKindIcon").isKnown, kind[0])
                icons.push(item("issueKindIcon").name)
                mouseClick(item("rejectButton"))
            }
            compare(new Set(icons).size, kinds.length) // six different symbols
        }

        function test_theCardIsNamedForScreenReaders() {
            open("A smal error.", "A small error.", [issue("smal", "small", 1, "Missing letter.")])
            compare(item("rejectButton").Accessible.name, "Reject")
            compare(item("acceptButton").Accessible.name, "Accept")
            compare(item("acceptAllButton").Accessible.name, "Accept All")
            // The explanation, then the keys that do the same.
            compare(item("acceptButton").Accessible.description, "Missing letter. Shortcut: Alt+A")
            compare(item("rejectButton").Accessible.description, "Missing letter. Shortcut: Alt+R")
            compare(item("acceptAllButton").Accessible.description, "Shortcut: Alt+Shift+A")
            compare(item("issueCard").Accessible.role, Accessible.AlertMessage)
            verify(item("issueCard").Accessible.name.indexOf("Missing letter.") >= 0)
            // A screen reader's press works too.
            item("acceptButton").Accessible.pressAction()
            verify(!item("issueReview").visible)
        }
    }

    Component { id: signalSpy; SignalSpy {} }
}
