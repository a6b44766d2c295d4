import QtQuick
import QtTest
import TamoKit
import Quelmark
import QuelmarkTest
import Quelmark.Settings

// The settings screen over real service settings, a stand-in server and a recording URL opener.
Item {
    id: root
    width: 430
    height: 900

    Component {
        id: settingsComponent
        SettingsView { anchors.fill: parent }
    }

    TestCase {
        id: test
        name: "SettingsView"
        when: windowShown

        property var view
        property int requestsBefore: 0

        function item(name) { return findChild(view, name) }
        function open(configured) {
            SettingsScreenHost.reset(configured)
            requestsBefore = SettingsScreenHost.requestCount()
            view = createTemporaryObject(settingsComponent, root)
            verify(view)
            waitForRendering(view)
        }
        function rowTitles() {
            const titles = []
            for (let tag = 1; tag <= 5; ++tag) {
                const row = item("settingsRow" + tag)
                if (row)
                    titles.push(row.title)
            }
            return titles
        }
        function clickVisible(name) {
            const target = item(name)
            verify(target, name)
            verify(target.visible, name + " is visible")
            // Bring it into the scrolling area first, again while the layout is still settling
            // (rows that arrive late move it down).
            const scroller = item("settingsScroller")
            const inView = () => {
                const top = target.mapToItem(scroller, 0, 0).y
                return top >= 0 && top + target.height <= scroller.height
            }
            for (let attempt = 0; attempt < 40; ++attempt) {
                const y = target.mapToItem(scroller.contentItem, 0, 0).y
                scroller.contentY = Math.max(0, Math.min(y - 100, scroller.contentHeight - scroller.height))
                wait(50)
                if (inView())
                    break
            }
            verify(inView(), name + " scrolls into view")
            mouseClick(target)
        }

        function test_unconfiguredAddressesHideTheirRowsAndAskNothing() {
            open(false)
            compare(rowTitles(), ["About Quelmark"]) // it needs no address
            verify(item("generalCard").visible)
            verify(!item("otherAppsView").visible)
            verify(item("serviceSection").visible)
            wait(200)
            compare(SettingsScreenHost.requestCount(), requestsBefore)
        }

        function test_runInBackgroundWritesAndRemovesTheAutostartEntry() {
            open(false)
            const backgroundSwitch = item("runInBackgroundSwitch")
            verify(item("desktopSection").visible)
            verify(!backgroundSwitch.checked)
            compare(SettingsScreenHost.autostartEntry(), "")
            clickVisible("runInBackgroundSwitch")
            tryVerify(() => SettingsScreenContext.runsInBackground)
            verify(backgroundSwitch.checked)
            verify(SettingsScreenHost.autostartEntry().indexOf("\nExec=/usr/bin/quelmark --background\n") >= 0)
            clickVisible("runInBackgroundSwitch")
            tryVerify(() => !SettingsScreenContext.runsInBackground)
            verify(!backgroundSwitch.checked)
            compare(SettingsScreenHost.autostartEntry(), "")
            compare(item("runInBackgroundError").visible, false)
        }

        function test_rowsOpenTheConfiguredPages() {
            SettingsScreenHost.answerNext('{"status":"success","apps":[]}')
            open(true)
            compare(rowTitles(), ["Rate Application", "Share Application", "More Applications", "Feedback",
                                  "About Quelmark"])
            clickVisible("settingsRow1")
            clickVisible("settingsRow3")
            compare(SettingsScreenHost.openedUrls(), ["https://store.test/app/id42?action=write-review",
                                                      "https://store.test/developer/makers"])
        }

        function test_shareSheetCopiesTheStorePageAndPresentsAgain() {
            SettingsScreenHost.answerNext('{"status":"success","apps":[]}')
            open(true)
            clickVisible("settingsRow2")
            verify(view.viewModel.showShare)
            tryCompare(item("shareSheet"), "isPresented", true)
            compare(item("sharedLink").text, "https://store.test/app/id42")
            verify(Presentations.dismissTopmost()) // Escape
            verify(!view.viewModel.showShare)
            tryVerify(() => !item("shareSheet").visible) // slid out

            clickVisible("settingsRow2")
            verify(view.viewModel.showShare)
            tryVerify(() => item("copyLinkButton") !== null && item("copyLinkButton").visible)
            wait(400) // the sheet has slid in
            mouseClick(item("copyLinkButton"))
            compare(SettingsScreenHost.clipboardText(), "https://store.test/app/id42")
            verify(!view.viewModel.showShare)
        }

        function test_feedbackComposerCancelsOrHandsTheMessageOver() {
            SettingsScreenHost.answerNext('{"status":"success","apps":[]}')
            open(true)
            clickVisible("settingsRow4")
            verify(view.viewModel.showEmail)
            tryVerify(() => item("mailRecipient") !== null)
            compare(item("mailRecipient").text, "support@makers.test")
            compare(item("mailSubject").text, "App Feedback")
            compare(item("mailBody").text, "")
            // Taken down without a choice counts as cancelled.
            verify(Presentations.dismissTopmost())
            compare(view.viewModel.mailResult, MailCoordinator.Cancelled)
            verify(!view.viewModel.showEmail)
            compare(SettingsScreenHost.openedUrls(), [])
            tryVerify(() => !item("mailSheet").visible) // slid out

            clickVisible("settingsRow4")
            tryVerify(() => item("mailBody") !== null && item("mailBody").text === "")
            item("mailBody").text = "Great app & more"
            wait(400) // the sheet has slid in
            mouseClick(item("mailSendButton"))
            compare(view.viewModel.mailResult, MailCoordinator.Sent)
            verify(!view.viewModel.showEmail)
            compare(SettingsScreenHost.openedUrls(),
                    ["mailto:support@makers.test?subject=App%20Feedback&body=Great%20app%20%26%20more"])
        }

        // Without a mail program the typed message stays: the composer stays open, says why and
        // where to send it, copies the text, and sends it once a mail program takes it.
        function test_feedbackComposerKeepsTheTextWhenNoMailProgramTakesIt() {
            SettingsScreenHost.answerNext('{"status":"success","apps":[]}')
            open(true)
            SettingsScreenHost.setDesktopOpensUrls(false)
            clickVisible("settingsRow4")
            tryVerify(() => item("mailBody") !== null && item("mailBody").text === "")
            item("mailBody").text = "Three paragraphs of careful feedback"
            wait(400) // the sheet has slid in
            verify(!item("mailProblem").visible)
            verify(!item("mailCopyButton").visible)
            mouseClick(item("mailSendButton"))
            compare(SettingsScreenHost.openedUrls().length, 1)
            verify(view.viewModel.showEmail)
            compare(view.viewModel.mailResult, MailCoordinator.None)
            compare(item("mailBody").text, "Three paragraphs of careful feedback")
            verify(item("mailProblem").visible)
            verify(item("mailProblem").text.indexOf("support@makers.test") >= 0, item("mailProblem").text)

            const copy = item("mailCopyButton")
            verify(copy.visible)
            mouseClick(copy)
            compare(SettingsScreenHost.clipboardText(), "Three paragraphs of careful feedback")
            compare(copy.text, qsTranslate("Localizable", "COPIED_TO_CLIPBOARD"))

            SettingsScreenHost.setDesktopOpensUrls(true)
            mouseClick(item("mailSendButton"))
            compare(view.viewModel.mailResult, MailCoordinator.Sent)
            verify(!view.viewModel.showEmail)
            compare(SettingsScreenHost.openedUrls().length, 2)
        }

        // The About page: version, licence text on a sheet of its own, the home page and every
        // credit's address through the app's opener, all of it plain text.
        function test_aboutPageShowsTheVersionLicenceAndCredits() {
            open(false)
            clickVisible("settingsRow5")
            tryCompare(item("aboutPage"), "isPresented", true)
            tryVerify(() => item("aboutVersion") !== null)
            const about = item("aboutPage")
            const version = findChild(about, "aboutVersion")
            verify(/^Version \d+\.\d+\.\d+$/.test(version.text), version.text)
            compare(version.textFormat, Text.PlainText)
            wait(400) // the sheet has slid in

            mouseClick(findChild(about, "homepageButton"))
            compare(SettingsScreenHost.openedUrls(), ["https://quelmark.app"])
            verify(!findChild(about, "openFailedNotice").visible)
            SettingsScreenHost.setDesktopOpensUrls(false)
            mouseClick(findChild(about, "homepageButton"))
            const notice = findChild(about, "openFailedNotice")
            verify(notice.visible)
            verify(notice.text.indexOf("https://quelmark.app") >= 0, notice.text)

            const credit = findChild(about, "credit0")
            verify(credit.Accessible.name.indexOf("Qt 6") === 0, credit.Accessible.name)
            verify(credit.Accessible.name.indexOf("LGPL-3.0-only OR GPL-2.0-only") > 0, credit.Accessible.name)
            SettingsScreenHost.setDesktopOpensUrls(true)
            mouseClick(credit)
            compare(SettingsScreenHost.openedUrls()[2], "https://www.qt.io/")

            mouseClick(findChild(about, "licenseButton"))
            tryCompare(findChild(about, "licenseSheet"), "isPresented", true)
            const license = findChild(about, "licenseText")
            compare(license.textFormat, TextEdit.PlainText)
            verify(license.readOnly)
            verify(license.text.indexOf("GNU GENERAL PUBLIC LICENSE") >= 0)
            verify(Presentations.dismissTopmost()) // Escape: the licence goes, the page stays
            verify(!findChild(about, "licenseSheet").isPresented)
            verify(about.isPresented)
            verify(Presentations.dismissTopmost())
            verify(!about.isPresented)
        }

        function test_catalogueRowsShowPlainTextAndDownloadFromTheStore() {
            SettingsScreenHost.answerNext('{"status":"success","imgBase":"file:///etc/","apps":[' +
                                          '{"id":"id7","name":"<b>Bold</b> App"},{"id":"id42","name":"Us"},' +
                                          '{"id":"../x","name":"Odd"}]}')
            open(true)
            tryVerify(() => item("otherAppsView").visible)
            const names = []
            for (let i = 0; i < view.otherAppsViewModel.otherAppsDataset.length; ++i)
                names.push(view.otherAppsViewModel.otherAppsDataset[i].name)
            compare(names, ["<b>Bold</b> App", "Odd"])
            const nameText = item("otherAppName")
            compare(nameText.textFormat, Text.PlainText)
            // A non-web icon address is never loaded.
            compare(item("otherAppIcon").source.toString(), "")
            clickVisible("downloadButton")
            compare(SettingsScreenHost.openedUrls(), ["https://store.test/app/id7"])
        }

        function test_keyIsSavedTestedAndRemoved() {
            SettingsScreenHost.answerNext('{"status":"success","apps":[]}')
            open(true)
            tryVerify(() => SettingsScreenHost.requestCount() === requestsBefore + 1) // the catalogue asked first
            const field = item("keyField")
            compare(field.echoMode, TextInput.Password)
            mouseClick(item("showKeyButton"))
            compare(field.echoMode, TextInput.Normal)
            field.text = "  sk-qml-test-1\n"
            clickVisible("saveKeyButton")
            tryVerify(() => SettingsScreenHost.hasSavedKey())
            compare(SettingsScreenHost.effectiveKey(), "sk-qml-test-1")
            tryCompare(field, "text", "")
            tryCompare(view.serviceViewModel, "statusKind", ServiceSettingsViewModel.Success)

            SettingsScreenHost.answerNext('{"error":{"message":"bad key"}}', 401)
            clickVisible("testKeyButton")
            tryCompare(view.serviceViewModel, "isBusy", false, 10000)
            compare(SettingsScreenHost.lastAuthorization(), "Bearer sk-qml-test-1")
            verify(item("serviceStatus").text.indexOf("refused the key") >= 0, item("serviceStatus").text)

            field.text = "sk bad"
            clickVisible("saveKeyButton")
            compare(view.serviceViewModel.statusKind, ServiceSettingsViewModel.Problem)
            compare(SettingsScreenHost.effectiveKey(), "sk-qml-test-1")

            clickVisible("removeKeyButton")
            tryVerify(() => !SettingsScreenHost.hasSavedKey())
            compare(SettingsScreenHost.effectiveKey(), "")
        }
    }
}
