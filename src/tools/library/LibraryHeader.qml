import QtQuick
import Quillet

// The head of the library's list: a back button where the library is presented over another screen, the
// title, and what an empty library shows. It follows the list it heads.
Column {
    id: header

    property bool showBackButton: false
    readonly property ListView list: ListView.view as ListView
    readonly property LibraryModel links: list ? list.model as LibraryModel : null

    width: list ? list.width : 0
    spacing: 16
    bottomPadding: 16

    Item {
        visible: header.showBackButton
        width: parent.width
        height: back.height
        BackButton { id: back; objectName: "backButton"; x: 16 }
    }
    Column {
        x: 20
        width: parent.width - 40
        topPadding: 40
        spacing: 8
        AccessibleText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Library")
            font.pixelSize: Theme.title3Size
            font.weight: Font.Bold
        }
        Divider { width: parent.width }
    }
    Column {
        objectName: "emptyState"
        visible: header.links !== null && header.list.count === 0 && header.links.problem.length === 0
        width: parent.width
        topPadding: 100
        spacing: 12
        SystemIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "tray"
            size: 42
            color: Theme.grayAt(0.4)
        }
        AccessibleText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("No videos yet")
            font.pixelSize: Theme.calloutSize
            font.weight: Font.DemiBold
            color: Theme.grayAt(0.6)
        }
        AccessibleText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Links you submit will appear here.")
            font.pixelSize: Theme.captionSize
            color: Theme.grayAt(0.5)
        }
    }
}
