import QtQuick
import Quillet

// The round back button of every screen that can be presented: closes the presentation showing it.
Rectangle {
    id: button

    signal triggered()

    implicitWidth: 40
    implicitHeight: 40
    radius: width / 2
    color: Qt.rgba(0.557, 0.557, 0.576, 0.15)
    opacity: mouse.pressed ? 0.6 : 1

    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Back")
    Accessible.onPressAction: button.activate()

    function activate() {
        triggered()
        Presentation.dismiss(button)
    }

    SystemIcon {
        anchors.centerIn: parent
        name: "chevron.left"
        size: 18
        font.weight: Font.DemiBold
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: button.activate()
    }
}
