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
        name: "Library"
        when: windowShown

        Component { id: libraryComponent; LibraryView { width: 390; height: 844 } }

        function cards(library) {
            const list = findChild(library, "list")
            const found = []
            for (let i = 0; i < list.contentItem.children.length; ++i) {
                if (list.contentItem.children[i].originalUrl !== undefined)
                    found.push(list.contentItem.children[i])
            }
            return found
        }

        // Each case starts from an empty store, whatever ran before it.
        function init() {
            LinkStore.clear()
        }

        function test_emptyState() {
            const library = createTemporaryObject(libraryComponent, stage, { showBackButton: true })
            waitForRendering(library)
            verify(findChild(library, "emptyState").visible)
            verify(findChild(library, "backButton").visible)
            if (Screenshots.dir)
                grabImage(library).save(Screenshots.dir + "/library-empty.png")
        }

        function test_cardsNewestFirstThenDeleteTheLast() {
            LinkStore.saveLink("https://www.youtube.com/watch?v=first")
            wait(5)
            LinkStore.saveLink("https://www.instagram.com/reel/a-very-long-link-that-goes-on-and-on-and-on-and-on-and-on-and-on-and-on-and-on/")
            const library = createTemporaryObject(libraryComponent, stage)
            waitForRendering(library)
            const list = findChild(library, "list")
            compare(list.count, 2)
            verify(!findChild(library, "emptyState").visible)
            compare(findChild(library, "backButton").visible, false)
            const top = list.itemAtIndex(0)
            verify(top.originalUrl.startsWith("https://www.instagram.com/"))
            compare(findChild(top, "link").lineCount, 2)
            verify(findChild(top, "link").truncated, "long links are cut to two lines")
            verify(findChild(top, "date").text.length > 0)
            // the cards come in one after another and stay
            tryCompare(list.itemAtIndex(1), "opacity", 1, 1000)
            if (Screenshots.dir)
                grabImage(library).save(Screenshots.dir + "/library.png")

            mouseClick(findChild(list.itemAtIndex(0), "deleteButton"))
            compare(list.count, 1)
            compare(list.itemAtIndex(0).opacity, 1, "the remaining card keeps its finished state")
            waitForRendering(library)
            mouseClick(findChild(list.itemAtIndex(0), "deleteButton"))
            compare(list.count, 0)
            tryVerify(() => findChild(library, "emptyState").visible, 500, "the empty state at once")
            compare(LinkStore.count(), 0)
        }

        function test_manyLinksBuildOnlyWhatIsOnScreen() {
            for (let i = 0; i < 300; ++i)
                LinkStore.saveLink("https://example.com/video/" + i)
            const library = createTemporaryObject(libraryComponent, stage)
            waitForRendering(library)
            const list = findChild(library, "list")
            verify(list.count < 300, "records are read as the list reaches them")
            verify(cards(library).length < 20, "cards are built as they come into view")
            tryVerify(() => { list.positionViewAtEnd(); return list.count === 300 }, 5000,
                      "scrolling to the end reads the rest")
            list.positionViewAtEnd()
            waitForRendering(library)
            const last = list.itemAtIndex(299)
            verify(last)
            compare(last.originalUrl, "https://example.com/video/0", "the oldest link last")
            // a card reached by scrolling comes in within its own 0.3 s, not after its position's delay
            tryCompare(last, "opacity", 1, 600)
        }
    }
}
