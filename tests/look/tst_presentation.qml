import QtQuick
import QtTest
import Quillet

// Full-screen covers and sheets: bound to a flag that closing sets back to false, built afresh on each opening,
// closed by the back button's dismiss action or, for sheets, by dragging them down.
Item {
    id: stage
    width: 390
    height: 844

    property bool showCover: false
    property bool showSheet: false
    property bool showAlert: false
    property bool backShown: true
    property int built: 0

    FullScreenCover {
        id: cover
        presented: stage.showCover
        onDismissed: stage.showCover = false
        accessibleName: "Cover"
        content: Component {
            Rectangle {
                property string typed: ""
                color: "white"
                Component.onCompleted: ++stage.built
                BackButton { objectName: "back"; x: 16; y: 16; visible: stage.backShown }
            }
        }
    }

    AlertDialog {
        id: alert
        presented: stage.showAlert
        onDismissed: stage.showAlert = false
        title: "Something went wrong"
    }

    Sheet {
        id: sheet
        presented: stage.showSheet
        onDismissed: stage.showSheet = false
        accessibleName: "Sheet"
        content: Component {
            Rectangle {
                color: "#eef"
                Item { objectName: "deep"; Item { objectName: "deeper" } }
            }
        }
    }

    Item { id: unpresented }

    TestCase {
        name: "Presentation"
        when: windowShown

        function test_coverFollowsItsFlagAndIsBuiltAfresh() {
            stage.built = 0
            stage.showCover = true
            tryCompare(cover, "offset", 0)
            verify(cover.showing)
            compare(cover.Accessible.role, Accessible.Dialog)
            compare(stage.built, 1)
            cover.item.typed = "state"
            mouseClick(findChild(cover.item, "back"))
            compare(stage.showCover, false, "closing sets the owner's flag back")
            tryCompare(cover, "showing", false)
            compare(cover.item, null, "the screen is torn down")

            stage.showCover = true // the binding still holds
            tryCompare(cover, "offset", 0)
            compare(stage.built, 2)
            compare(cover.item.typed, "", "a new opening starts empty")
            cover.item.typed = "again"
            stage.showCover = false
            stage.showCover = true // reopened while it slides out
            tryCompare(cover, "offset", 0)
            compare(cover.item.typed, "", "still a new screen")
            stage.showCover = false
            tryCompare(cover, "showing", false)
        }

        function init() {
            stage.backShown = true
        }

        // Escape (and the back gesture) close what shows a way out, and nothing else.
        function test_escapeClosesOnlyWhatShowsACloseControl_data() {
            return [{ tag: "cover with its back button", flag: "showCover", backShown: true, closes: true },
                    { tag: "cover with its back button hidden", flag: "showCover", backShown: false, closes: false },
                    { tag: "sheet", flag: "showSheet", backShown: true, closes: true }]
        }

        function test_escapeClosesOnlyWhatShowsACloseControl(data) {
            const host = data.flag === "showCover" ? cover : sheet
            stage.backShown = data.backShown
            stage[data.flag] = true
            tryCompare(host, "offset", 0)
            for (const key of [Qt.Key_Escape, Qt.Key_Back]) {
                stage[data.flag] = true
                tryCompare(host, "fullyShown", true)
                keyClick(key)
                compare(stage[data.flag], !data.closes)
            }
            stage[data.flag] = false
            tryCompare(host, "showing", false)
        }

        // A screen's item closes the presentation nearest to it: a sheet over a cover closes alone.
        function test_dismissClosesTheNearestPresentation_data() {
            return [{ tag: "from a cover's screen", fromSheet: false },
                    { tag: "from deep inside a sheet over the cover", fromSheet: true }]
        }

        function test_dismissClosesTheNearestPresentation(data) {
            stage.showCover = true
            tryCompare(cover, "fullyShown", true)
            if (data.fromSheet) {
                stage.showSheet = true
                tryCompare(sheet, "fullyShown", true)
            }
            const from = data.fromSheet ? findChild(sheet.item, "deeper") : cover.item
            verify(from.Presentation.dismiss())
            compare(stage.showSheet, false)
            compare(stage.showCover, data.fromSheet)
            tryCompare(sheet, "showing", false)
            stage.showCover = false
            tryCompare(cover, "showing", false)
        }

        function test_dismissOutsideAPresentationDoesNothing() {
            verify(!unpresented.Presentation.dismiss())
            verify(!stage.Presentation.dismiss())
        }

        function test_escapeAnswersAnAlert() {
            stage.showAlert = true
            tryCompare(alert, "opened", true)
            keyClick(Qt.Key_Escape)
            compare(stage.showAlert, false)
            tryCompare(alert, "visible", false)
            stage.showAlert = true // still bound to its flag
            tryCompare(alert, "opened", true)
            stage.showAlert = false
            tryCompare(alert, "visible", false)
        }

        function test_aCoverHidesWhatItCoversOnceIn() {
            stage.showCover = true
            verify(stage.visible, "still seen while the cover slides in")
            tryCompare(cover, "offset", 0)
            tryCompare(stage, "visible", false)
            verify(cover.visible)
            cover.dismiss()
            verify(stage.visible, "back as soon as the cover starts to leave")
            tryCompare(cover, "showing", false)

            stage.showSheet = true
            tryCompare(sheet, "offset", 0)
            verify(stage.visible, "a sheet leaves what is under it on screen")
            stage.showSheet = false
            tryCompare(sheet, "showing", false)
        }

        function test_sheetClosesWhenDraggedDown() {
            stage.showSheet = true
            tryCompare(sheet, "offset", 0)
            mouseDrag(sheet.item, 100, 20, 0, 400, Qt.LeftButton, Qt.NoModifier, 50)
            tryCompare(stage, "showSheet", false)
            tryCompare(sheet, "showing", false)
        }

        function test_aShortDragSpringsBack() {
            stage.showSheet = true
            tryCompare(sheet, "offset", 0)
            mouseDrag(sheet.item, 100, 20, 0, 60, Qt.LeftButton, Qt.NoModifier, 50)
            tryCompare(sheet, "offset", 0)
            verify(stage.showSheet)
            stage.showSheet = false
            tryCompare(sheet, "showing", false)
        }
    }
}
