import QtQuick
import Quillet

// The onboarding pager. Its pages arrive with the onboarding; until then it is an empty page.
Rectangle {
    id: preroll

    property int currentPage: 0

    color: "white"
    Accessible.role: Accessible.Pane
    Accessible.name: "PrerollView"
}
