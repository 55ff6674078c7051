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
                BackButton { objectName: "back"; x: 16; y: 16 }
            }
        }
    }

    Sheet {
        id: sheet
        presented: stage.showSheet
        onDismissed: stage.showSheet = false
        accessibleName: "Sheet"
        content: Component { Rectangle { color: "#eef" } }
    }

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
