import QtQuick
import Quillet

// A button that shows only an SVG picture; its accessible name says what it does.
SvgPicture {
    id: button

    required property string accessibleName
    signal clicked()

    // as wide as it is given, as tall as the picture's proportions say
    height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
    opacity: mouse.pressed ? 0.7 : 1

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: button.clicked()

    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
