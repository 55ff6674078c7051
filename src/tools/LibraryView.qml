import QtQuick
import Quillet

// The library of submitted links. Its cards arrive with the library; until then it is an empty page.
Rectangle {
    id: library

    property bool showBackButton: false

    color: "white"
    Accessible.role: Accessible.Pane
    Accessible.name: "LibraryView"
}
