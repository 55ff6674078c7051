import QtQuick
import Quillet

// One entry of the menu: icon, title and a chevron on the accent colour.
Item {
    id: entry

    required property string title
    required property string icon
    signal action()

    implicitHeight: 58

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: entry.action()

    // soft shadow: black 5 %, 4 points down
    Rectangle {
        anchors.fill: card
        anchors.topMargin: 4
        anchors.bottomMargin: -4
        radius: card.radius
        color: Theme.withOpacity(Theme.shadow, 0.05)
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 16
        color: Theme.customAccent
        opacity: mouse.pressed ? 0.75 : 1

        Row {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 12
            SystemIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: entry.icon
                size: 20
                font.weight: Font.DemiBold
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: entry.title
                font.pixelSize: Theme.title3Size
                font.weight: Font.DemiBold
                color: Theme.text
            }
        }
        SystemIcon {
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            name: "chevron.right"
            color: Theme.gray
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: entry.action()
    }
}
