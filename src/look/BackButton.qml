import QtQuick
import Quillet

// The round back button of every screen that can be presented: closes the presentation showing it.
RoundIconButton {
    id: back

    // Escape and the back gesture close the presentation while this is shown
    Presentation.closes: true

    icon: "chevron.left"
    accessibleName: qsTr("Back")
    onClicked: back.Presentation.dismiss()
}
