import QtQuick
import QtQuick.Controls.Basic
import Quillet

// A system-style alert with a title and one "OK" button, bound to `presented`.
Popup {
    id: alert

    property bool presented: false
    property string title

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 270
    modal: true
    dim: true
    padding: 0
    visible: presented
    closePolicy: Popup.NoAutoClose
    onClosed: presented = false

    Accessible.role: Accessible.AlertMessage
    Accessible.name: title

    background: Rectangle {
        radius: 14
        color: "#F2F2F2"
    }

    contentItem: Column {
        AccessibleText {
            width: parent.width
            padding: 20
            text: alert.title
            font.pixelSize: 17
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Rectangle { width: parent.width; height: 1; color: "#D1D1D6" }
        AppButton {
            width: parent.width
            text: qsTr("OK")
            fill: "transparent"
            textColor: "#007AFF"
            fontWeight: Font.DemiBold
            padding: 12
            onClicked: alert.presented = false
        }
    }
}
