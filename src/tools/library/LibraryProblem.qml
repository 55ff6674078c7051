import QtQuick
import Quillet

// The foot of the library's list while the store cannot be read: why, the file, and the way to a new
// library. It comes after the last card that could be read, so a library read in part never looks complete
// and an unreadable one never looks empty.
Column {
    id: problem

    readonly property ListView list: ListView.view as ListView
    readonly property LibraryModel links: list ? list.model as LibraryModel : null

    objectName: "problemState"
    visible: links !== null && links.problem.length > 0
    width: list ? list.width : 0
    height: visible ? implicitHeight : 0
    leftPadding: 20
    rightPadding: 20
    topPadding: list && list.count > 0 ? 20 : 60
    bottomPadding: 20
    spacing: 12

    readonly property real textWidth: width - leftPadding - rightPadding

    SystemIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: "exclamationmark.triangle"
        size: 42
        color: Theme.grayAt(0.4)
    }
    AccessibleText {
        width: problem.textWidth
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTr("Your library cannot be read")
        font.pixelSize: Theme.calloutSize
        font.weight: Font.DemiBold
    }
    AccessibleText {
        objectName: "problemReason"
        width: problem.textWidth
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: problem.links ? problem.links.problem : ""
        font.pixelSize: Theme.footnoteSize
        color: Theme.grayAt(0.6)
    }
    AccessibleText {
        width: problem.textWidth
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WrapAnywhere
        text: problem.links ? problem.links.storeFile : ""
        font.pixelSize: Theme.captionSize
        color: Theme.grayAt(0.5)
    }
    AppButton {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Start a new library")
        onClicked: problem.links.startNewLibrary()
    }
    AccessibleText {
        width: problem.textWidth
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTr("The unreadable file is kept beside the new one, renamed.")
        font.pixelSize: Theme.captionSize
        color: Theme.grayAt(0.5)
    }
}
