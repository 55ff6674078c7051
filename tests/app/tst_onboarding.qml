import QtQuick
import QtTest
import Quillet
import QuilletTest

// TestCase itself is invisible: screens go on a visible stage.
Item {
    id: stage
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "Onboarding"
        when: windowShown

        Component { id: prerollComponent; PrerollView { width: 390; height: 844 } }

        function init() {
            UserDefaults.removeObject("con")
            UserDefaults.removeObject("showContentView")
        }

        function savePicture(view, name) {
            if (!Screenshots.dir || !name)
                return
            waitForRendering(view)
            grabImage(view).save(Screenshots.dir + "/" + name + ".png")
        }

        function pageAt(view, index) {
            return findChild(view, "pager").itemAtIndex(index)
        }

        function test_pagesAndFinish_data() {
            return [{ tag: "con false", con: false, picture: "preroll", cover: "mainCover" },
                    { tag: "con true", con: true, picture: "empP", cover: "conMainCover" }]
        }

        function test_pagesAndFinish(data) {
            UserDefaults.setBool("con", data.con)
            const view = createTemporaryObject(prerollComponent, stage)
            waitForRendering(view)
            const titles = ["Hig\uFEFFh quality\nQuillet", "View from\nevery public source",
                            "Manage fil\uFEFFes in\nyour collection", "Opera\uFEFFte with\nmultiuse mode"]
            // every page as it comes into view; only it and its neighbours are built
            function checkPage(i) {
                const page = pageAt(view, i)
                compare(findChild(page, "title").text, titles[i])
                const picture = data.picture === "empP" ? "empP" : "preroll" + (i + 1)
                const background = findChild(page, "background")
                verify(String(background.source).endsWith("/" + picture + ".svg"), String(background.source))
                compare(background.status, Image.Ready)
                compare(background.sourceSize, Qt.size(390, 844))
                compare(findChild(page, "continueButton").width, 350)
                for (let far = 0; far < 4; ++far) {
                    if (Math.abs(far - i) > 1)
                        verify(!pageAt(view, far) || !pageAt(view, far).item, "page " + far + " is built beside page " + i)
                }
            }
            const reviewsBefore = StoreReview.requestCount
            for (let i = 0; i < 3; ++i) {
                compare(view.currentPage, i)
                checkPage(i)
                tryVerify(() => pageAt(view, i).mapToItem(stage, 0, 0).x === 0, 1000, "page " + i + " on screen")
                // page 1 is pictured from the app itself (onboarding.png)
                if (i > 0 || data.con)
                    savePicture(view, data.con ? (i === 0 ? "about-app" : "") : "onboarding-" + (i + 1))
                mouseClick(findChild(pageAt(view, i), "continueButton"))
            }
            compare(view.currentPage, 3)
            checkPage(3)
            tryCompare(StoreReview, "requestCount", reviewsBefore + 1)
            tryVerify(() => pageAt(view, 3).mapToItem(stage, 0, 0).x === 0, 1000, "last page on screen")
            savePicture(view, data.con ? "" : "onboarding-4")
            mouseClick(findChild(pageAt(view, 3), "continueButton"))
            verify(UserDefaults.boolForKey("showContentView"))
            const cover = findChild(view, data.cover)
            tryCompare(cover, "showing", true)
            compare(findChild(view, data.cover === "mainCover" ? "conMainCover" : "mainCover").showing, false)
            tryCompare(cover, "fullyShown", true)
            keyClick(Qt.Key_Escape)
            verify(cover.presented, "nothing closes a main screen")
            verify(cover.showing)
        }

        // A swipe to the left turns the page, a swipe to the right turns it back; the first page turns no further back.
        function test_swipeTurnsThePage() {
            const view = createTemporaryObject(prerollComponent, stage)
            waitForRendering(view)
            mouseDrag(view, 300, 400, -250, 0)
            tryCompare(view, "currentPage", 1)
            tryVerify(() => pageAt(view, 1).mapToItem(stage, 0, 0).x === 0, 2000, "page 2 settles on screen")
            verify(String(findChild(pageAt(view, 1), "background").source).endsWith("/preroll2.svg"))
            mouseDrag(view, 90, 400, 250, 0)
            tryCompare(view, "currentPage", 0)
            tryVerify(() => pageAt(view, 0).mapToItem(stage, 0, 0).x === 0, 2000, "page 1 settles on screen")
            mouseDrag(view, 90, 400, 250, 0)
            compare(view.currentPage, 0)
        }

        // A page reads "con" again each time it comes into view, so a late answer changes the pictures.
        function test_picturesFollowALaterAnswer() {
            const view = createTemporaryObject(prerollComponent, stage)
            waitForRendering(view)
            verify(String(findChild(pageAt(view, 0), "background").source).endsWith("/preroll1.svg"))
            UserDefaults.setBool("con", true)
            mouseClick(findChild(pageAt(view, 0), "continueButton"))
            compare(view.currentPage, 1)
            for (let i = 0; i < 3; ++i) {
                const background = String(findChild(pageAt(view, i), "background").source)
                verify(background.endsWith("/empP.svg"), "page " + i + ": " + background)
            }
        }
    }
}
