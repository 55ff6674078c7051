import QtQuick
import QtQuick.Controls.Basic
import Quillet

// A text button on a rounded fill; fires from pointer, keyboard and the accessibility "press" action.
Button {
    id: control

    property color fill: Theme.customAccent
    property color textColor: Theme.text
    property real cornerRadius: 12
    property int fontSize: 16
    property int fontWeight: Font.DemiBold

    padding: 16
    font.family: Theme.fontFamily
    font.pixelSize: fontSize
    font.weight: fontWeight

    Accessible.name: text
    Accessible.onPressAction: if (enabled) clicked()

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: control.cornerRadius
        color: control.fill
        opacity: control.enabled ? (control.down ? 0.7 : 1) : 0.5
    }
}
