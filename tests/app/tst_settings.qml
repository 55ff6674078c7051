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
        name: "Settings"
        when: windowShown

        Component { id: settingsComponent; SettingsView { width: 390; height: 844 } }

        function test_backRowOnlyWhenAsked_data() {
            return [{ tag: "tab", showBackButton: false }, { tag: "presented", showBackButton: true }]
        }

        function test_backRowOnlyWhenAsked(data) {
            const settings = createTemporaryObject(settingsComponent, stage, { showBackButton: data.showBackButton })
            waitForRendering(settings)
            const back = findChild(settings, "backButton")
            compare(back.visible, data.showBackButton)
            const title = findChild(settings, "settingsTitle")
            if (data.showBackButton)
                verify(back.mapToItem(settings, 0, 0).y < title.mapToItem(settings, 0, 0).y)
            else
                compare(title.mapToItem(settings, 0, 0).y, 40)
        }

        function test_bannersAreWindowWideMinusTwenty() {
            const settings = createTemporaryObject(settingsComponent, stage)
            waitForRendering(settings)
            const names = ["settingsContactBanner", "settingsTermsBanner", "settingsPrivacyBanner", "settingsHowBanner", "settingsShareBanner"]
            let previousBottom = 0
            for (const name of names) {
                const banner = findChild(settings, name)
                verify(banner, name)
                tryCompare(banner, "ready", true)
                compare(banner.width, 370)
                tryCompare(banner, "drawnSize", Qt.size(370, Math.round(banner.height)))
                fuzzyCompare(banner.height / banner.width, banner.implicitHeight / banner.implicitWidth, 0.01)
                compare(banner.mapToItem(settings, banner.width / 2, 0).x, 195)
                verify(banner.mapToItem(settings, 0, 0).y > previousBottom)
                previousBottom = banner.mapToItem(settings, 0, 0).y + banner.height
                verify(banner.Accessible.name.length > 0)
            }
        }

        function test_shareOffersTheStorePageLink() {
            const settings = createTemporaryObject(settingsComponent, stage)
            waitForRendering(settings)
            const share = findChild(settings, "settingsShareBanner")
            mouseClick(share)
            const sheet = findChild(settings, "shareSheet")
            tryCompare(sheet, "showing", true)
            tryCompare(sheet, "offset", 0)
            wait(300)
            verify(sheet.presented, "the sheet stays open")
            compare(sheet.sharedText, "https://quillet.app/download")
        }
    }
}
