import QtQuick
import Quillet

// The home screen. The link field and the download flow arrive with video saving; until then it is empty.
Rectangle {
    id: home

    property bool showBackButton: false
    property string urlOrSearch: ""

    color: "white"
    Accessible.role: Accessible.Pane
    Accessible.name: "HomeContentView"
}
