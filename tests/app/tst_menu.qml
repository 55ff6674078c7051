import QtQuick
import QtTest
import Quillet

// TestCase itself is invisible: screens go on a visible stage.
Item {
    id: stage
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "Menu"
        when: windowShown

        Component { id: menuComponent; ConMainView { width: 390; height: 844 } }

        readonly property var entries: [
            { flag: "showSaver", cover: "saverCover", title: "Saver" },
            { flag: "showLibrary", cover: "libraryCover", title: "Library" },
            { flag: "showSettings", cover: "settingsCover", title: "Settings" },
            { flag: "showFilmQuiz", cover: "filmQuizCover", title: "Film Quiz" },
            { flag: "showAIPlotWriter", cover: "plotWriterCover", title: "AI Plot Writer" },
            { flag: "showAbout", cover: "aboutCover", title: "About App" }
        ]

        function findBackButton(item) {
            if (item instanceof BackButton)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findBackButton(item.children[i])
                if (found)
                    return found
            }
            return null
        }

        function openCovers(menu) {
            return entries.filter(e => findChild(menu, e.cover).showing).map(e => e.cover)
        }

        function test_shortWindowScrollsToTheLastEntry() {
            const menu = createTemporaryObject(menuComponent, stage, { height: 400 })
            waitForRendering(menu)
            const last = findChild(menu, "showAbout")
            const bottomOfLast = () => last.mapToItem(menu, 0, last.height).y
            verify(bottomOfLast() > menu.height, "the last entry starts out below a short window")
            mouseDrag(findChild(menu, "menuScroll"), 195, 380, 0, -360)
            tryVerify(() => bottomOfLast() <= menu.height, 2000, "dragging brings it into view")
            mouseClick(last)
            verify(menu.showAbout)
        }

        function test_eachEntryOpensItsScreenAndClosingReturns_data() {
            return entries.map(e => ({ tag: e.title, flag: e.flag, cover: e.cover, title: e.title }))
        }

        function test_eachEntryOpensItsScreenAndClosingReturns(data) {
            const menu = createTemporaryObject(menuComponent, stage)
            waitForRendering(menu)
            const entry = findChild(menu, data.flag)
            compare(entry.Accessible.name, data.title)
            mouseClick(entry)
            verify(menu[data.flag])
            const cover = findChild(menu, data.cover)
            tryCompare(cover, "showing", true)
            tryCompare(cover, "offset", 0) // slid in
            compare(openCovers(menu), [data.cover])
            verify(cover.item, "the screen is built")
            if (data.flag === "showAbout")
                return // the pager has no control that closes it
            const back = findBackButton(cover.item)
            verify(back, "the presented screen has a back button")
            mouseClick(back)
            compare(menu[data.flag], false)
            tryCompare(cover, "showing", false)
            compare(openCovers(menu), [])
            // and it opens again
            mouseClick(entry)
            tryCompare(cover, "showing", true)
        }

        // Every screen the menu presents shows a back button except the pager, which only finishing leaves.
        function test_escapeClosesEveryScreenButTheAboutPages_data() {
            return entries.map(e => ({ tag: e.title, flag: e.flag, cover: e.cover, closes: e.flag !== "showAbout" }))
        }

        function test_escapeClosesEveryScreenButTheAboutPages(data) {
            const menu = createTemporaryObject(menuComponent, stage)
            waitForRendering(menu)
            mouseClick(findChild(menu, data.flag))
            const cover = findChild(menu, data.cover)
            tryCompare(cover, "fullyShown", true)
            keyClick(Qt.Key_Escape)
            compare(menu[data.flag], !data.closes)
            tryCompare(cover, "showing", !data.closes)
            compare(openCovers(menu), data.closes ? [] : [data.cover])
        }

        function test_linkTextSurvivesClosingTheSaver() {
            const menu = createTemporaryObject(menuComponent, stage)
            waitForRendering(menu)
            mouseClick(findChild(menu, "showSaver"))
            const cover = findChild(menu, "saverCover")
            tryCompare(cover, "showing", true)
            cover.item.urlOrSearch = "https://example.com/v/1"
            compare(cover.item.showBackButton, true)
            cover.dismiss()
            tryCompare(cover, "showing", false)
            mouseClick(findChild(menu, "showSaver"))
            tryCompare(cover, "showing", true)
            compare(cover.item.urlOrSearch, "https://example.com/v/1")
        }
    }
}
