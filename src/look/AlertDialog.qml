import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Quillet

// A system-style alert with a title and one "OK" button, bound to `presented`. "OK" emits `dismissed` first,
// so an owner that binds `presented: flag` resets its flag in `onDismissed`.
Popup {
    id: alert

    property bool presented: false
    property string title
    property string message // optional, under the title
    signal dismissed()

    function dismiss() {
        dismissed()
        if (presented)
            presented = false
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 270
    modal: true
    dim: true
    padding: 0
    visible: presented
    closePolicy: Popup.NoAutoClose
    // Escape answers "OK", the one way out it shows; the popup's own Escape handling would break `presented`.
    focus: true

    background: Rectangle {
        radius: 14
        color: Theme.alertBackground
    }

    contentItem: Column {
        focus: true
        Keys.onEscapePressed: alert.dismiss()
        Keys.onBackPressed: alert.dismiss()
        Accessible.role: Accessible.AlertMessage
        Accessible.name: alert.message ? alert.title + ". " + alert.message : alert.title

        AccessibleText {
            width: parent.width
            padding: 20
            bottomPadding: alert.message ? 4 : 20
            text: alert.title
            font.pixelSize: 17
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        AccessibleText {
            objectName: "alertMessage"
            visible: alert.message.length > 0
            width: parent.width
            leftPadding: 16
            rightPadding: 16
            bottomPadding: 20
            text: alert.message
            font.pixelSize: 13
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Divider { width: parent.width }
        AppButton {
            objectName: "alertOkButton"
            width: parent.width
            text: qsTr("OK")
            fill: "transparent"
            textColor: Theme.blue
            fontWeight: Font.DemiBold
            padding: 12
            onClicked: alert.dismiss()
        }
    }
}
