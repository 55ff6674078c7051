import QtQuick

// A button that shows only a picture; its accessible name says what it does.
Image {
    id: button

    required property string accessibleName
    signal clicked()

    fillMode: Image.PreserveAspectFit
    // as wide as it is given, as tall as the picture's proportions say
    height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
    // an SVG's source size is in device-independent pixels: the image applies the screen's pixel ratio itself
    sourceSize.width: width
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
