pragma ComponentBehavior: Bound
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

        // Qt 6.4 cannot build a list header or footer from a component bound to this file, so each is built
        // from its own file; the header is told here whether it shows a back button.
        header: Qt.createComponent("LibraryHeader.qml")
        footer: Qt.createComponent("LibraryProblem.qml")

        delegate: LibraryCard {
            id: card
            x: 20
            width: list.width - 40
            delay: card.index < list.firstScreenCards ? card.index * 50 : 0
            onOpen: links.open(card.index)
            onRemove: links.deleteLink(card.index)
            onAppear: links.markAppeared(card.index)
        }
    }

    Binding {
        target: list.headerItem
        property: "showBackButton"
        value: library.showBackButton
    }
}
