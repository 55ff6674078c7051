import QtQuick
import Quillet

// A one-line text field on a rounded fill, with a placeholder while it is empty. Selects by mouse, clips
// what it cannot show, and is read out as editable text under its accessible name.
TextInput {
    id: field

    property string placeholderText
    property color placeholderTextColor: Theme.grayAt(0.3)
    property color fill: Theme.grayAt(0.1)
    property real cornerRadius: 12

    // the text starts a little further in than the padding, as on a desktop text field
    leftPadding: padding + 4
    activeFocusOnTab: true
    selectByMouse: true
    clip: true
    verticalAlignment: TextInput.AlignVCenter
    font.family: Theme.fontFamily
    Accessible.role: Accessible.EditableText
    Accessible.editable: true
    Accessible.focusable: true
    Accessible.description: placeholderText

    Rectangle {
        z: -1
        anchors.fill: parent
        radius: field.cornerRadius
        color: field.fill
    }
    Text {
        x: field.leftPadding
        y: field.topPadding
        width: field.width - field.leftPadding - field.rightPadding
        height: field.height - field.topPadding - field.bottomPadding
        visible: !field.length && !field.preeditText
        text: field.placeholderText
        font: field.font
        color: field.placeholderTextColor
        verticalAlignment: field.verticalAlignment
        elide: Text.ElideRight
    }
}
