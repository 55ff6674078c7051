import QtQuick
import QtQuick.Controls.Basic
import Quillet

// A single-line text field with a thin rounded border; return does nothing else.
TextField {
    id: field

    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize
    color: Theme.text
    placeholderTextColor: Theme.placeholderText
    leftPadding: 8
    rightPadding: 8
    topPadding: 7
    bottomPadding: 7
    selectByMouse: true
    Accessible.name: placeholderText

    background: Rectangle {
        radius: 6
        color: Theme.background
        border.width: 1
        border.color: field.activeFocus ? Theme.focusedBorder : Theme.separator
    }
}
