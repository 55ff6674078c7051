import QtQuick
import Quillet

// A system icon on a light gray circle, as a button.
Rectangle {
    id: button

    property string icon
    required property string accessibleName
    signal clicked()

    implicitWidth: 40
    implicitHeight: 40
    radius: width / 2
    color: Theme.grayAt(0.15)
    opacity: mouse.pressed ? 0.6 : 1

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: button.clicked()

    SystemIcon {
        anchors.centerIn: parent
        name: button.icon
        size: 18
        font.weight: Font.DemiBold
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
