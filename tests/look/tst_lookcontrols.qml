import QtQuick
import QtTest
import Quillet

// The button, the text field and the alert drawn on plain items: they fire, edit and block as the desktop
// controls they stand in for did.
Item {
    id: stage
    width: 390
    height: 844

    property int clicks: 0
    property int belowClicks: 0
    property bool showAlert: false

    MouseArea {
        // what lies under everything: a tap that reaches it went through the alert
        anchors.fill: parent
        onClicked: ++stage.belowClicks
    }

    Column {
        x: 20
        y: 20
        spacing: 20
        width: 350

        AppButton {
            id: button
            objectName: "button"
            width: parent.width
            text: "Press me"
            onClicked: ++stage.clicks
        }
        LineField {
            id: field
            width: parent.width
            padding: 16
            font.pixelSize: 17
            placeholderText: "Type here"
            Accessible.name: placeholderText
        }
        AppButton {
            id: other
            text: "Other"
        }
    }

    AlertDialog {
        id: alert
        title: "Something went wrong"
        presented: stage.showAlert
        onDismissed: stage.showAlert = false
    }

    TestCase {
        name: "LookControls"
        when: windowShown

        function init() {
            stage.clicks = 0
            stage.belowClicks = 0
            button.enabled = true
            field.text = ""
            stage.showAlert = false
            other.forceActiveFocus()
        }

        function test_buttonFiresFromKeys_data() {
            return [
                { tag: "space", key: Qt.Key_Space, clicks: 1 },
                { tag: "return", key: Qt.Key_Return, clicks: 1 },
                { tag: "enter", key: Qt.Key_Enter, clicks: 1 },
                { tag: "a letter", key: Qt.Key_A, clicks: 0 },
                { tag: "tab", key: Qt.Key_Tab, clicks: 0 }
            ]
        }

        function test_buttonFiresFromKeys(data) {
            button.forceActiveFocus(Qt.TabFocusReason)
            keyPress(data.key)
            compare(button.down, data.clicks > 0, "held down while the key is")
            compare(stage.clicks, 0, "fires on the release")
            keyRelease(data.key)
            compare(stage.clicks, data.clicks)
            verify(!button.down)
        }

        function test_buttonFiresFromThePointer_data() {
            return [
                { tag: "click", enabled: true, releaseInside: true, clicks: 1 },
                { tag: "released outside", enabled: true, releaseInside: false, clicks: 0 },
                { tag: "disabled", enabled: false, releaseInside: true, clicks: 0 }
            ]
        }

        function test_buttonFiresFromThePointer(data) {
            button.enabled = data.enabled
            mousePress(button, 10, 10)
            compare(button.down, data.enabled)
            const releaseY = data.releaseInside ? 10 : button.height + 40
            mouseMove(button, 10, releaseY)
            mouseRelease(button, 10, releaseY)
            compare(stage.clicks, data.clicks)
            compare(button.activeFocus, data.enabled, "a press takes the focus, as a desktop button's does")
        }

        function test_disabledButtonIgnoresKeysAndThePressAction() {
            button.forceActiveFocus()
            button.enabled = false
            keyClick(Qt.Key_Space)
            compare(stage.clicks, 0)
        }

        function test_buttonIsInTheTabChain() {
            verify(button.activeFocusOnTab)
            compare(button.Accessible.role, Accessible.Button)
            compare(button.Accessible.name, "Press me")
        }

        function test_fieldEditsAndShowsItsPlaceholder() {
            const placeholder = findPlaceholder()
            verify(placeholder.visible)
            mouseClick(field)
            verify(field.activeFocus)
            keyClick("h")
            keyClick("i")
            compare(field.text, "hi")
            verify(!placeholder.visible, "gone once there is text")
            field.selectAll()
            keyClick(Qt.Key_Delete)
            compare(field.text, "")
            verify(placeholder.visible)
        }

        function test_fieldEmitsTextEditedOnlyForTyping() {
            let edits = 0
            const count = () => ++edits
            field.textEdited.connect(count)
            field.text = "set from outside"
            compare(edits, 0)
            mouseClick(field)
            keyClick("x")
            compare(edits, 1)
            field.textEdited.disconnect(count)
        }

        // A tap on the padding edits as well; taking the focus from the text input (as giving up the
        // keyboard does) leaves the whole field without it, ready to take it again.
        function test_fieldGivesUpAndRetakesTheFocus() {
            mouseClick(field, 4, 4)
            verify(field.activeFocus)
            const input = Window.window.activeFocusItem
            compare(input.Accessible.role, Accessible.EditableText)
            compare(input.Accessible.name, "Type here")
            input.focus = false
            verify(!field.activeFocus)
            mouseClick(field)
            verify(field.activeFocus)
            compare(Window.window.activeFocusItem, input)
        }

        // Long text stays inside the padding: nothing is drawn on the fill's edge.
        function test_fieldClipsToItsPadding() {
            field.text = "https://www.example.org/" + "a".repeat(200)
            mouseClick(field)
            keyClick(Qt.Key_End)
            waitForRendering(field)
            const image = grabImage(field)
            const edge = image.pixel(8, field.height / 2)
            for (let y = 0; y < field.height; ++y)
                compare(image.pixel(8, y), edge, "the left padding is bare at " + y)
        }

        function test_alertTakesTheFocusAndGivesItBack() {
            mouseClick(field)
            verify(field.activeFocus)
            stage.showAlert = true
            tryCompare(alert, "opened", true)
            verify(!field.activeFocus, "the alert has the keyboard")
            keyClick("z")
            compare(field.text, "", "typing does not reach the field under it")
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Backtab)
            verify(!field.activeFocus, "tab stays inside the alert")
            verify(!button.activeFocus && !other.activeFocus)
            keyClick(Qt.Key_Escape)
            compare(stage.showAlert, false)
            verify(field.activeFocus, "back where it was")
        }

        function test_alertBlocksThePointer() {
            stage.showAlert = true
            tryCompare(alert, "opened", true)
            mouseClick(button)
            mouseClick(stage, 20, 800)
            compare(stage.clicks, 0)
            compare(stage.belowClicks, 0)
            const ok = findChild(Window.window.contentItem, "alertOkButton")
            verify(ok)
            mouseClick(ok)
            compare(stage.showAlert, false)
            tryCompare(alert, "opened", false)
            mouseClick(button)
            compare(stage.clicks, 1)
        }

        // "OK" is its one answer: the keys that press a button give it, as Escape does.
        function test_alertAnswersFromTheKeyboard_data() {
            return [
                { tag: "return", key: Qt.Key_Return },
                { tag: "enter", key: Qt.Key_Enter },
                { tag: "space", key: Qt.Key_Space },
                { tag: "escape", key: Qt.Key_Escape },
                { tag: "back", key: Qt.Key_Back }
            ]
        }

        function test_alertAnswersFromTheKeyboard(data) {
            stage.showAlert = true
            tryCompare(alert, "opened", true)
            keyClick(data.key)
            compare(stage.showAlert, false)
            compare(stage.clicks, 0)
        }

        function findPlaceholder() {
            for (let i = 0; i < field.children.length; ++i) {
                const child = field.children[i]
                if (child.text === "Type here")
                    return child
            }
            fail("no placeholder")
        }
    }
}
