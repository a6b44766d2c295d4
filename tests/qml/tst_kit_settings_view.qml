import QtQuick
import QtTest
import TamoKit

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
