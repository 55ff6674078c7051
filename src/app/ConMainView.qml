import QtQuick
import Quillet

// The menu main screen. Its entries arrive with the menu; until then it is an empty page.
Rectangle {
    id: conMain

    property string urlOrSearch: ""

    color: "white"
    Accessible.role: Accessible.Pane
    Accessible.name: "ConMainView"
}
