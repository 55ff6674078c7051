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
        name: "MainView"
        when: windowShown

        Component { id: mainViewComponent; MainView { width: 390; height: 844 } }

        function tab(view, index) {
            return findChild(view, "tab" + index)
        }

        // Each tab's icon is its picture at the drawn size; the selected tab's is full, the others dimmed.
        function test_tabIcons_data() {
            return [{ tag: "home", index: 0, picture: "main" },
                    { tag: "library", index: 1, picture: "library" },
                    { tag: "settings", index: 2, picture: "settings" }]
        }

        function test_tabIcons(data) {
            const view = createTemporaryObject(mainViewComponent, stage)
            const icon = findChild(tab(view, data.index), "icon")
            verify(icon.ready)
            verify(String(icon.source).endsWith("/" + data.picture + ".png"), String(icon.source))
            compare(Qt.size(icon.implicitWidth, icon.implicitHeight), Qt.size(28, 28))
            compare(Qt.size(icon.width, icon.height), Qt.size(28, 28))
            for (let selected = 0; selected < 3; ++selected) {
                view.selectedTab = selected
                compare(icon.opacity, selected === data.index ? 1 : 0.35)
            }
        }

        function test_opensOnHomeAndKeepsTheLinkAcrossTabs() {
            const view = createTemporaryObject(mainViewComponent, stage)
            waitForRendering(view)
            compare(view.selectedTab, 0)
            const home = findChild(view, "homeTab")
            verify(home.visible)
            home.urlOrSearch = "https://youtube.com/watch?v=abc"
            compare(view.urlOrSearch, "https://youtube.com/watch?v=abc")

            mouseClick(tab(view, 1))
            compare(view.selectedTab, 1)
            const library = findChild(view, "libraryTab")
            verify(library.visible)
            verify(!home.visible)
            mouseClick(tab(view, 2))
            verify(findChild(view, "settingsTab").visible)
            verify(!library.visible)
            if (Screenshots.dir) {
                waitForRendering(view)
                grabImage(view).save(Screenshots.dir + "/settings.png")
            }
            mouseClick(tab(view, 0))
            verify(home.visible)
            compare(home.urlOrSearch, "https://youtube.com/watch?v=abc")
            mouseClick(tab(view, 1))
            compare(findChild(view, "libraryTab"), library, "a visited tab is kept")
        }

        function test_aLinkSubmittedOnHomeTopsTheLibrary() {
            const view = createTemporaryObject(mainViewComponent, stage)
            waitForRendering(view)
            LinkStore.saveLink("https://example.org/older")
            const home = findChild(view, "homeTab")
            // no scheme: the home screen adds it; no download service knows this site
            home.urlOrSearch = "example.org/newest"
            compare(findChild(home, "linkField").text, "example.org/newest")
            mouseClick(findChild(home, "submitButton"))
            mouseClick(tab(view, 1))
            const list = findChild(findChild(view, "libraryTab"), "list")
            tryCompare(list, "count", 2)
            tryVerify(() => list.itemAtIndex(0) !== null)
            compare(list.itemAtIndex(0).originalUrl, "https://example.org/newest")
        }

        function test_tabsHaveNoBackButtonAndAccessibleNames() {
            const view = createTemporaryObject(mainViewComponent, stage)
            // the library and the settings are built on their first visit
            compare(findChild(view, "libraryTab"), null)
            compare(findChild(view, "settingsTab"), null)
            const tabNames = ["homeTab", "libraryTab", "settingsTab"]
            for (let i = 0; i < 3; ++i) {
                view.selectedTab = i
                compare(findChild(view, tabNames[i]).showBackButton, false)
            }
            const names = [qsTr("Home"), qsTr("Library"), qsTr("Settings")]
            for (let i = 0; i < 3; ++i) {
                compare(tab(view, i).Accessible.name, names[i])
                compare(tab(view, i).Accessible.role, Accessible.PageTab)
            }
        }
    }
}
