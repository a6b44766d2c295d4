import QtQuick
import QtTest
import TamoKit

Item {
    id: root
    width: 430
    height: 900

    property int finishedCount: 0

    Component { id: pageComponent; TamoOnboardingPageModel {} }
    Component { id: viewComponent; TamoOnboardingView { anchors.fill: parent } }

    TestCase {
        name: "TamoOnboardingView"
        when: windowShown

        function makePages(count) {
            let pages = []
            for (let i = 0; i < count; ++i)
                pages.push(createTemporaryObject(pageComponent, root,
                    { title: "Page " + i, description: "About page " + i, symbolName: "star" }))
            return pages
        }
        function makeView(pageCount, withCallback) {
            root.finishedCount = 0
            let properties = { pages: makePages(pageCount) }
            if (withCallback)
                properties.isFinished = () => root.finishedCount += 1
            let view = createTemporaryObject(viewComponent, root, properties)
            verify(view)
            return view
        }
        function label(view) { return findChild(view, "onboardingButtonLabel").text }
        function tapButton(view) { mouseClick(findChild(view, "onboardingButton")) }

        function test_buttonWalksThePagesThenReportsFinished() {
            let view = makeView(3, true)
            compare(view.currentPage, 0)
            compare(label(view), "Next")
            tapButton(view)
            compare(view.currentPage, 1)
            compare(label(view), "Next")
            tapButton(view)
            compare(view.currentPage, 2)
            compare(label(view), "Get Started")
            compare(root.finishedCount, 0)
            tapButton(view)
            compare(root.finishedCount, 1)
            // The view neither hides itself nor goes back to the first page.
            compare(view.currentPage, 2)
            verify(view.visible)
            tapButton(view)
            compare(root.finishedCount, 2)
        }

        // The titles of the pages whose content is made, in page order.
        function madeTitles(view) {
            let titles = []
            const pager = findChild(view, "onboardingPager")
            for (let i = 0; i < pager.count; ++i) {
                const title = findChild(pager.itemAt(i), "onboardingTitle")
                if (title)
                    titles.push(title.text)
            }
            return titles
        }

        // Made one page at a time, a page has its content once shown and keeps it; turned on, every
        // page has it.
        function test_pagesCanBeMadeAsTheyAreShown() {
            let view = makeView(3, true)
            view.makesEveryPage = false
            compare(madeTitles(view), ["Page 0", "Page 1", "Page 2"]) // made before it was turned off

            root.finishedCount = 0
            view = createTemporaryObject(viewComponent, root, { pages: makePages(3), makesEveryPage: false })
            compare(madeTitles(view), ["Page 0"])
            tapButton(view)
            compare(madeTitles(view), ["Page 0", "Page 1"])
            view.currentPage = 0
            compare(madeTitles(view), ["Page 0", "Page 1"])
            view.makesEveryPage = true
            compare(madeTitles(view), ["Page 0", "Page 1", "Page 2"])
        }

        function test_indicatorWidensTheCurrentPage() {
            let view = makeView(3, true)
            let indicator = findChild(view, "onboardingIndicator")
            compare(indicator.count, 3)
            tryCompare(findChild(view, "pageIndicatorCapsule0"), "width", 20)
            compare(findChild(view, "pageIndicatorCapsule1").width, 10)
            compare(findChild(view, "pageIndicatorCapsule0").color, NamedColors.tint)
            compare(findChild(view, "pageIndicatorCapsule1").color, NamedColors.slave)
            tapButton(view)
            tryCompare(findChild(view, "pageIndicatorCapsule1"), "width", 20)
            tryCompare(findChild(view, "pageIndicatorCapsule0"), "width", 10)
            compare(findChild(view, "pageIndicatorCapsule0").height, 10)
        }

        function test_swipingMovesOnePageWithoutWrapping() {
            let view = makeView(2, true)
            let pager = findChild(view, "onboardingPager")
            mouseDrag(pager, pager.width * 0.9, pager.height / 2, -pager.width * 0.7, 0, Qt.LeftButton, Qt.NoModifier, 20)
            tryCompare(view, "currentPage", 1)
            compare(label(view), "Get Started")
            tryCompare(findChild(view, "pageIndicatorCapsule1"), "width", 20)
            // No wrap past the last page.
            mouseDrag(pager, pager.width * 0.9, pager.height / 2, -pager.width * 0.7, 0, Qt.LeftButton, Qt.NoModifier, 20)
            wait(300)
            compare(view.currentPage, 1)
            mouseDrag(pager, pager.width * 0.1, pager.height / 2, pager.width * 0.7, 0, Qt.LeftButton, Qt.NoModifier, 20)
            tryCompare(view, "currentPage", 0)
            compare(label(view), "Next")
            compare(root.finishedCount, 0)
        }

        function test_tapWhileASwipeSettlesIsKept() {
            let view = makeView(3, true)
            let pager = findChild(view, "onboardingPager")
            mouseDrag(pager, pager.width * 0.9, pager.height / 2, -pager.width * 0.6, 0, Qt.LeftButton, Qt.NoModifier, 5)
            verify(pager.contentItem.moving) // the swipe is still settling
            let shown = view.currentPage
            tapButton(view)
            compare(view.currentPage, shown + 1)
            tryCompare(pager.contentItem, "moving", false)
            wait(400)
            // The settling swipe did not take the page back.
            compare(view.currentPage, shown + 1)
            compare(pager.currentIndex, shown + 1)
        }

        function test_shortPageLists_data() {
            return [ { tag: "one page", count: 1 }, { tag: "no pages", count: 0 } ]
        }
        function test_shortPageLists(data) {
            let view = makeView(data.count, true)
            compare(label(view), "Get Started")
            compare(findChild(view, "onboardingIndicator").count, data.count)
            tapButton(view)
            compare(root.finishedCount, 1)
        }

        function test_lastPageWithoutCallbackDoesNothing() {
            let view = makeView(1, false)
            tapButton(view)
            compare(view.currentPage, 0)
            compare(root.finishedCount, 0)
        }

        function test_screenReaderActivatesTheButton() {
            let view = makeView(2, true)
            let button = findChild(view, "onboardingButton")
            compare(button.Accessible.role, Accessible.Button)
            compare(button.Accessible.name, "Next")
            button.Accessible.pressAction()
            compare(view.currentPage, 1)
        }

        function test_pageArt_data() {
            return [
                { tag: "image wins over symbol", image: "onboarding1", symbol: "star", drawn: true, symbolShown: false },
                { tag: "symbol alone", image: "", symbol: "star", drawn: false, symbolShown: true },
                { tag: "unknown image falls back to nothing drawn", image: "../etc/passwd", symbol: "", drawn: false, symbolShown: false },
                { tag: "unknown symbol", image: "", symbol: "no.such.symbol", drawn: false, symbolShown: false }
            ]
        }
        function test_pageArt(data) {
            let page = createTemporaryObject(pageComponent, root,
                { title: "T", description: "D", imageName: data.image, symbolName: data.symbol })
            let view = createTemporaryObject(viewComponent, root, { pages: [page] })
            compare(findChild(view, "onboardingArtImage").active, data.drawn)
            compare(findChild(view, "onboardingArtSymbol").visible, data.symbolShown)
            compare(findChild(view, "onboardingTitle").text, "T")
            compare(findChild(view, "onboardingDescription").text, "D")
        }
    }
}
