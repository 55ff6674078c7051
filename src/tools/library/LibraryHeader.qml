import QtQuick
import Quillet

// The head of the library's list: a back button where the library is presented over another screen, the
// title, and what an empty library shows, or why the library cannot be read and the way to a new one. It
// follows the list it heads.
Column {
    id: header

    property bool showBackButton: false
    readonly property ListView list: ListView.view as ListView
    readonly property LibraryModel links: list ? list.model as LibraryModel : null
    readonly property string problem: links ? links.problem : "" // empty while the store can be read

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
        visible: header.list !== null && header.list.count === 0 && header.problem.length === 0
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
    Column {
        objectName: "problemState"
        visible: header.problem.length > 0
        x: 20
        width: parent.width - 40
        topPadding: 60
        spacing: 12
        SystemIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "exclamationmark.triangle"
            size: 42
            color: Theme.grayAt(0.4)
        }
        AccessibleText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Your library cannot be read")
            font.pixelSize: Theme.calloutSize
            font.weight: Font.DemiBold
        }
        AccessibleText {
            objectName: "problemReason"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: header.problem
            font.pixelSize: Theme.footnoteSize
            color: Theme.grayAt(0.6)
        }
        AccessibleText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            text: header.links ? header.links.storeFile : ""
            font.pixelSize: Theme.captionSize
            color: Theme.grayAt(0.5)
        }
        AppButton {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Start a new library")
            onClicked: header.links.startNewLibrary()
        }
        AccessibleText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("The unreadable file is kept beside the new one, renamed.")
            font.pixelSize: Theme.captionSize
            color: Theme.grayAt(0.5)
        }
    }
}
