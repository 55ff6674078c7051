import QtQuick
import Quillet

// The library: every submitted link as a card, newest first, reloaded each time the screen is shown.
Rectangle {
    id: library

    property bool showBackButton: false

    color: Theme.background

    LibraryModel { id: links }

    Component.onCompleted: links.reload()
    onVisibleChanged: if (visible) links.reload()

    ListView {
        id: list
        objectName: "list"
        anchors.fill: parent
        model: links
        spacing: 20
        bottomMargin: 50
        boundsBehavior: Flickable.StopAtBounds
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Library")

        // The cards of the first screen come in one after another; a card further down, built when it is
        // scrolled to, comes in at once, so none stays blank once it is on screen.
        readonly property int firstScreenCards: Math.ceil(height / 100)

        // Qt 6.4 cannot build a list header from a component bound to this file (the binding pragma), so the
        // header and the cards reach the list by id and the linter is told that this is meant.
        // qmllint disable unqualified
        header: Column {
            width: list.width
            spacing: 16
            bottomPadding: 16

            Item {
                visible: library.showBackButton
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
                visible: list.count === 0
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

        delegate: LibraryCard {
            x: 20
            width: list.width - 40
            delay: index < list.firstScreenCards ? index * 50 : 0
            onOpen: links.open(index)
            onRemove: links.deleteLink(index)
            onAppear: links.markAppeared(index)
        }
        // qmllint enable unqualified
    }
}
