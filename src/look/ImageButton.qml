import QtQuick

// A button that shows only a picture; its accessible name says what it does.
Image {
    id: button

    required property string accessibleName
    signal clicked()

    fillMode: Image.PreserveAspectFit
    sourceSize.width: width * 2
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
