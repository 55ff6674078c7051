pragma ComponentBehavior: Bound
import QtQuick
import Quillet

// A system-style alert with a title and one "OK" button, bound to `presented`, over the whole window on a
// dimmed background. It is modal: it takes the keyboard focus, keeps the pointer from what lies below, and
// gives the focus back when it closes. "OK" emits `dismissed` first, so an owner that binds `presented: flag`
// resets its flag in `onDismissed`; Escape and the back gesture answer "OK", the one way out it shows.
Item {
    id: alert

    property bool presented: false
    property string title
    property string message // optional, under the title
    readonly property bool opened: presented && overlay !== null && overlay.visible
    // Where the keyboard focus was before this opened.
    property Item focusBefore: null
    // What it shows, over the window; built on the first opening.
    property Item overlay: null
    signal dismissed()

    function dismiss() {
        dismissed()
        if (presented)
            presented = false
    }

    function open() {
        const window = Window.window
        if (!window)
            return
        if (!overlay)
            overlay = overlayComponent.createObject(window.contentItem) // above every screen and presentation
        if (!overlay.activeFocus)
            focusBefore = window.activeFocusItem
        overlay.forceActiveFocus()
    }

    function close() {
        const previous = focusBefore
        focusBefore = null
        if (previous && previous.visible && overlay && overlay.activeFocus)
            previous.forceActiveFocus()
    }

    Component.onDestruction: if (overlay) overlay.destroy()

    // Stays where it is declared, so its owner finds it; what it shows goes over the window when it opens.
    visible: presented
    onPresentedChanged: presented ? open() : close()
    Component.onCompleted: if (presented) open()

    Component {
        id: overlayComponent
        FocusScope {
            anchors.fill: parent
            visible: alert.presented
            z: 2000
            Accessible.role: Accessible.Dialog
            Accessible.name: alert.title

            // No key reaches what lies below, and tab does not leave.
            Keys.onPressed: event => event.accepted = true

            Rectangle {
                anchors.fill: parent
                color: Theme.alertDimming
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.AllButtons
                    hoverEnabled: true
                    onWheel: wheel => wheel.accepted = true
                }
            }

            Rectangle {
                anchors.centerIn: parent
                width: 270
                height: content.height
                radius: 14
                color: Theme.alertBackground
                MouseArea { anchors.fill: parent } // taps on the card stay on it
            }

            Column {
                id: content
                anchors.centerIn: parent
                width: 270
                focus: true
                Keys.onEscapePressed: alert.dismiss()
                // "OK" is the one answer, so the keys that press a button give it
                Keys.onReturnPressed: alert.dismiss()
                Keys.onEnterPressed: alert.dismiss()
                Keys.onSpacePressed: alert.dismiss()
                Keys.onBackPressed: alert.dismiss()
                Accessible.role: Accessible.AlertMessage
                Accessible.name: alert.message ? alert.title + ". " + alert.message : alert.title

                AccessibleText {
                    width: parent.width
                    padding: 20
                    bottomPadding: alert.message ? 4 : 20
                    text: alert.title
                    font.pixelSize: Theme.headlineSize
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
                    font.pixelSize: Theme.footnoteSize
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
    }
}
