import QtQuick
import Quillet

// A one-line text field on a rounded fill, with a placeholder while it is empty. The text is clipped to the
// space inside the padding, selects by mouse, and is read out as editable text under the field's
// accessible name.
FocusScope {
    id: field

    property alias text: input.text
    property alias color: input.color
    property alias font: input.font
    property alias inputMethodHints: input.inputMethodHints
    readonly property alias length: input.length
    property string placeholderText
    property color placeholderTextColor: Theme.grayAt(0.3)
    property color fill: Theme.grayAt(0.1)
    property real cornerRadius: 12
    property real padding: 0
    // the text starts a little further in than the padding, as on a desktop text field
    property real leftPadding: padding + 4
    property real rightPadding: padding
    property real topPadding: padding
    property real bottomPadding: padding
    signal textEdited()

    function selectAll() {
        input.selectAll()
    }

    implicitWidth: 200
    implicitHeight: input.implicitHeight + topPadding + bottomPadding
    activeFocusOnTab: true
    // the text input inside is what assistive technology reads and edits
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: field.cornerRadius
        color: field.fill
    }
    MouseArea {
        // a press on the padding edits as well
        anchors.fill: parent
        onPressed: input.forceActiveFocus(Qt.MouseFocusReason)
    }
    Text {
        anchors.fill: input
        visible: !input.length && !input.preeditText
        text: field.placeholderText
        font: input.font
        color: field.placeholderTextColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    TextInput {
        id: input
        x: field.leftPadding
        y: field.topPadding
        width: field.width - field.leftPadding - field.rightPadding
        height: field.height - field.topPadding - field.bottomPadding
        focus: true
        clip: true
        selectByMouse: true
        verticalAlignment: TextInput.AlignVCenter
        font.family: Theme.fontFamily
        Accessible.role: Accessible.EditableText
        Accessible.name: field.Accessible.name
        Accessible.description: field.placeholderText
        Accessible.editable: true
        Accessible.focusable: true
        onTextEdited: field.textEdited()
        // Giving up the keyboard (a tap elsewhere, Submit) clears this item's focus: the whole field gives
        // it up then, as a single text field would, and is ready to take it again.
        onFocusChanged: {
            if (focus || !field.activeFocus)
                return
            field.focus = false
            focus = true
        }
    }
}
