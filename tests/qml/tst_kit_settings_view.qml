import QtQuick
import QtTest
import TamoKit
import QuelmarkTest

// The kit's settings screen and permission prompt, as a host app would create them.
Item {
    id: root
    width: 430
    height: 900

    Component {
        id: settingsComponent
        TamoSettingsView {
            anchors.fill: parent
            storeIdentifier: "id987"
            appName: "Host App"
            topView: Component { Rectangle { objectName: "promo"; implicitHeight: 80; color: "gold" } }
            destinationView: Component { Rectangle { objectName: "destination"; color: "white" } }
        }
    }
    Component {
        id: permissionComponent
        PermissionView { anchors.fill: parent }
    }

    TestCase {
        name: "TamoSettingsView"
        when: windowShown

        function test_creationConfiguresTheKitAndTheTopViewLeadsOn() {
            const view = createTemporaryObject(settingsComponent, root)
            verify(view)
            compare(TamoKitConfiguration.hostIdentifier, "id987")
            compare(TamoKitConfiguration.hostName, "Host App")
            compare(view.viewModel.mailSubject, "App Feedback Host App")
            const top = findChild(view, "tamoTopView")
            verify(top.visible)
            waitForRendering(view)
            mouseClick(top)
            verify(view.showDestinationView)
            tryVerify(() => findChild(view, "destination") !== null)
            keyClick(Qt.Key_Escape)
            verify(!view.showDestinationView)
        }

        // The first settings view of a host shows every row: the rows follow the identifier the
        // view sets once it is complete.
        function test_firstViewShowsEveryRow() {
            TestHost.configureKit(true)
            const view = createTemporaryObject(settingsComponent, root)
            verify(view)
            for (let tag = 1; tag <= 4; ++tag)
                verify(findChild(view, "tamoSettingsRow" + tag) !== null, "row " + tag)
            waitForRendering(view)
            mouseClick(findChild(view, "tamoSettingsRow1"))
            compare(TestHost.kitOpenedUrls(), ["https://store.test/app/id987?action=write-review"])
        }

        // Without a mail program the typed message stays: the composer stays open, says why,
        // copies the text, and sends it once a mail program takes it.
        function test_feedbackComposerKeepsTheTextWhenNoMailProgramTakesIt() {
            TestHost.configureKit(false)
            const view = createTemporaryObject(settingsComponent, root)
            verify(view)
            waitForRendering(view)
            mouseClick(findChild(view, "tamoSettingsRow4"))
            verify(view.viewModel.showEmail)
            tryVerify(() => findChild(view, "tamoMailBody") !== null)
            const body = findChild(view, "tamoMailBody")
            body.text = "Kit feedback, typed with care"
            waitForRendering(view)
            verify(!findChild(view, "tamoMailProblem").visible)
            mouseClick(findChild(view, "tamoMailSendButton"))
            compare(TestHost.kitOpenedUrls().length, 1)
            verify(view.viewModel.showEmail)
            compare(body.text, "Kit feedback, typed with care")
            const problem = findChild(view, "tamoMailProblem")
            verify(problem.visible)
            verify(problem.text.indexOf("help@makers.test") >= 0, problem.text)
            mouseClick(findChild(view, "tamoMailCopyButton"))
            compare(TestHost.kitCopiedTexts(), ["Kit feedback, typed with care"])

            TestHost.setKitOpensUrls(true)
            mouseClick(findChild(view, "tamoMailSendButton"))
            verify(!view.viewModel.showEmail)
            compare(view.viewModel.mailResult, TamoSettingsViewModel.Sent)
        }

        function test_permissionPromptTexts_data() {
            return [
                { tag: "location", type: "location", title: "Location Access Required",
                  message: "Please allow location access to use this feature" },
                { tag: "local network", type: "localNetwork", title: "Local Network Access Required",
                  message: "Please allow local network access to use this feature" },
            ]
        }
        function test_permissionPromptTexts(data) {
            let opened = 0
            const view = createTemporaryObject(permissionComponent, root,
                                               { permissionType: data.type, openSettings: () => { ++opened; return false } })
            verify(view)
            const texts = []
            const walk = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.text !== undefined && child.textFormat === Text.PlainText && child.text !== "")
                        texts.push(child.text)
                    walk(child)
                }
            }
            walk(view)
            verify(texts.indexOf(data.title) >= 0, texts.join("|"))
            verify(texts.indexOf(data.message) >= 0, texts.join("|"))
            verify(view.animateIcon)
            waitForRendering(view)
            mouseClick(findChild(view, "openSettingsButton"))
            compare(opened, 1)
        }
    }
}
