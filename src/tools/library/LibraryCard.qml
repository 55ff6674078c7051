import QtQuick
import Quillet

// One stored link: when it was submitted, the link, and the open and delete buttons.
Item {
    id: card

    required property int index
    required property string originalUrl
    required property string dateText
    required property bool hasDate
    required property bool appeared
    property int delay: 0

    signal open()
    signal remove()
    signal appear()

    implicitHeight: content.height + 32
    Accessible.role: Accessible.ListItem
    Accessible.name: originalUrl

    // A card that has appeared once keeps its finished state; a new one fades and slides in after its delay.
    property bool shown: false
    property bool animated: false
    opacity: shown ? 1 : 0
    transform: Translate {
        y: card.shown ? 0 : 20
        Behavior on y { enabled: card.animated; NumberAnimation { duration: 300; easing.type: Easing.OutQuad } }
    }
    Behavior on opacity { enabled: card.animated; NumberAnimation { duration: 300; easing.type: Easing.OutQuad } }

    Component.onCompleted: {
        if (appeared) {
            shown = true
            return
        }
        animated = true
        appearTimer.interval = delay
        appearTimer.start()
        appear()
    }
    Timer {
        id: appearTimer
        onTriggered: card.shown = true
    }

    // shadow: black 6 %, 4 points down
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: -4
        radius: 16
        color: Theme.withOpacity(Theme.shadow, 0.06)
    }
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Theme.background
    }

    Column {
        id: content
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 10

        AccessibleText {
            text: qsTr("Submitted:")
            font.pixelSize: Theme.captionSize
            color: Theme.gray
        }
        AccessibleText {
            objectName: "link"
            width: parent.width
            text: card.originalUrl
            font.pixelSize: Theme.calloutSize
            font.weight: Font.DemiBold
            color: Theme.blue
            wrapMode: Text.WrapAnywhere
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        AccessibleText {
            objectName: "date"
            visible: card.hasDate
            text: card.dateText
            font.pixelSize: Theme.caption2Size
            color: Theme.gray
        }
        Row {
            anchors.right: parent.right
            spacing: 12
            AppButton {
                objectName: "openButton"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Open")
                fill: Theme.blue
                textColor: Theme.lightText
                cornerRadius: 8
                fontSize: Theme.labelSize
                fontWeight: Font.Medium
                topPadding: 6
                bottomPadding: 6
                leftPadding: 14
                rightPadding: 14
                onClicked: card.open()
            }
            SystemIcon {
                objectName: "deleteButton"
                anchors.verticalCenter: parent.verticalCenter
                name: "trash"
                color: Theme.red
                Accessible.ignored: false
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Delete")
                Accessible.onPressAction: card.remove()
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -8
                    onClicked: card.remove()
                }
            }
        }
    }
}
