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
            AppFlags.forgetCon()
            AppFlags.setOnboardingDone(false)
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

        function builtPages(view) {
            let built = []
            for (let i = 0; i < 4; ++i) {
                if (pageAt(view, i) && pageAt(view, i).item)
                    built.push(i)
            }
            return built
        }

        // Once the pager has settled, the page on screen is the only one built.
        function verifyAtRest(view, page) {
            tryVerify(() => pageAt(view, page).mapToItem(stage, 0, 0).x === 0, 2000, "page " + page + " on screen")
            tryVerify(() => String(builtPages(view)) === String([page]), 2000,
                      "built at rest: " + builtPages(view) + ", expected only " + page)
        }

        function test_pagesAndFinish_data() {
            return [{ tag: "con false", con: false, picture: "preroll", cover: "mainCover" },
                    { tag: "con true", con: true, picture: "empP", cover: "conMainCover" }]
        }

        function test_pagesAndFinish(data) {
            AppFlags.setCon(data.con)
            const view = createTemporaryObject(prerollComponent, stage)
            waitForRendering(view)
            const titles = ["Hig\uFEFFh quality\nQuillet", "View from\nevery public source",
                            "Manage fil\uFEFFes in\nyour collection", "Opera\uFEFFte with\nmultiuse mode"]
            // every page as it comes into view, alone at rest
            function checkPage(i) {
                const page = pageAt(view, i)
                compare(findChild(page, "title").text, titles[i])
                const picture = data.picture === "empP" ? "empP" : "preroll" + (i + 1)
                const background = findChild(page, "background")
                verify(String(background.source).endsWith("/" + picture + ".svg"), String(background.source))
                verify(background.ready)
                tryCompare(background, "drawnSize", Qt.size(390, 844))
                compare(findChild(page, "continueButton").width, 350)
                verifyAtRest(view, i)
            }
            const reviewsBefore = StoreReview.requestCount
            for (let i = 0; i < 3; ++i) {
                compare(view.currentPage, i)
                checkPage(i)
                // page 1 is pictured from the app itself (onboarding.png)
                if (i > 0 || data.con)
                    savePicture(view, data.con ? (i === 0 ? "about-app" : "") : "onboarding-" + (i + 1))
                mouseClick(findChild(pageAt(view, i), "continueButton"))
            }
            compare(view.currentPage, 3)
            checkPage(3)
            tryCompare(StoreReview, "requestCount", reviewsBefore + 1)
            savePicture(view, data.con ? "" : "onboarding-4")
            mouseClick(findChild(pageAt(view, 3), "continueButton"))
            verify(AppFlags.onboardingDone())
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
            verifyAtRest(view, 1)
            verify(String(findChild(pageAt(view, 1), "background").source).endsWith("/preroll2.svg"))
            mouseDrag(view, 90, 400, 250, 0)
            tryCompare(view, "currentPage", 0)
            verifyAtRest(view, 0)
            mouseDrag(view, 90, 400, 250, 0)
            compare(view.currentPage, 0)
            verifyAtRest(view, 0)
        }

        // A release comes to rest on a page: a quick swipe turns the page the way it went, a drag that pauses
        // before the release goes to the nearest page, and no release turns more than one page.
        function test_releaseSettlesOnAPage_data() {
            return [{ tag: "quick short swipe forward", page: 0, from: 300, by: -100, pause: 0, expected: 1 },
                    { tag: "quick short swipe back", page: 2, from: 90, by: 100, pause: 0, expected: 1 },
                    { tag: "short drag, pause, release", page: 1, from: 300, by: -100, pause: 200, expected: 1 },
                    { tag: "drag past half, pause, release", page: 1, from: 340, by: -300, pause: 200, expected: 2 },
                    { tag: "long quick swipe turns one page", page: 0, from: 380, by: -370, pause: 0, expected: 1 },
                    { tag: "last page turns no further", page: 3, from: 300, by: -250, pause: 0, expected: 3 }]
        }

        function test_releaseSettlesOnAPage(data) {
            const view = createTemporaryObject(prerollComponent, stage)
            view.currentPage = data.page
            verifyAtRest(view, data.page)
            mousePress(view, data.from, 400)
            for (let step = 1; step <= 10; ++step)
                mouseMove(view, data.from + data.by * step / 10, 400, 5, Qt.LeftButton)
            mouseRelease(view, data.from + data.by, 400, Qt.LeftButton, Qt.NoModifier, data.pause)
            tryCompare(view, "currentPage", data.expected)
            verifyAtRest(view, data.expected)
        }

        // A finger that catches the page while it settles after a swipe takes it from there.
        function test_aDragDuringTheSettleWins() {
            const view = createTemporaryObject(prerollComponent, stage)
            verifyAtRest(view, 0)
            mouseDrag(view, 300, 400, -100, 0)
            compare(view.currentPage, 1)
            mousePress(view, 100, 400)
            for (let step = 1; step <= 10; ++step)
                mouseMove(view, 100 + 25 * step, 400, 20, Qt.LeftButton)
            mouseRelease(view, 350, 400, Qt.LeftButton, Qt.NoModifier, 200)
            tryCompare(view, "currentPage", 0)
            verifyAtRest(view, 0)
        }

        // A touch on the pager builds the page's neighbours with their pictures before a drag can show them;
        // releasing without a swipe lets them go again.
        function test_aTouchBuildsTheNeighbours_data() {
            return [{ tag: "first page", page: 0, neighbours: [0, 1] },
                    { tag: "middle page", page: 1, neighbours: [0, 1, 2] },
                    { tag: "last page", page: 3, neighbours: [2, 3] }]
        }

        function test_aTouchBuildsTheNeighbours(data) {
            const view = createTemporaryObject(prerollComponent, stage)
            view.currentPage = data.page
            verifyAtRest(view, data.page)
            mousePress(view, 200, 300)
            compare(String(builtPages(view)), String(data.neighbours))
            for (const i of data.neighbours) {
                const background = findChild(pageAt(view, i).item, "background")
                verify(String(background.source).endsWith("/preroll" + (i + 1) + ".svg"), String(background.source))
                verify(background.ready)
                tryCompare(background, "drawnSize", Qt.size(390, 844))
            }
            // the neighbour stays while the finger drags it into view
            const next = data.page === 3 ? 2 : data.page + 1
            const step = data.page === 3 ? 10 : -10
            for (let moved = 1; moved <= 6; ++moved)
                mouseMove(view, 200 + moved * step, 300, 16, Qt.LeftButton)
            tryVerify(() => Math.abs(pageAt(view, next).mapToItem(stage, 0, 0).x) < 390, 1000, "the drag shows the neighbour")
            verify(pageAt(view, next).item, "the neighbour is built while dragged into view")
            for (let back = 5; back >= 0; --back)
                mouseMove(view, 200 + back * step, 300, 16, Qt.LeftButton)
            mouseRelease(view, 200, 300, Qt.LeftButton, Qt.NoModifier, 100)
            verifyAtRest(view, data.page)
        }

        // A page reads "con" again each time it comes into view, so a late answer changes the pictures.
        function test_picturesFollowALaterAnswer() {
            const view = createTemporaryObject(prerollComponent, stage)
            waitForRendering(view)
            verify(String(findChild(pageAt(view, 0), "background").source).endsWith("/preroll1.svg"))
            AppFlags.setCon(true)
            mouseClick(findChild(pageAt(view, 0), "continueButton"))
            compare(view.currentPage, 1)
            verifyAtRest(view, 1)
            mousePress(view, 200, 300) // builds the neighbours, including the page already seen
            for (let i = 0; i < 3; ++i) {
                const background = String(findChild(pageAt(view, i), "background").source)
                verify(background.endsWith("/empP.svg"), "page " + i + ": " + background)
            }
            mouseRelease(view, 200, 300)
        }
    }
}
