import QtQuick
import Quillet

// The round back button of every screen that can be presented: closes the presentation showing it.
RoundIconButton {
    id: back

    icon: "chevron.left"
    accessibleName: qsTr("Back")
    onClicked: Presentation.dismiss(back)
}
