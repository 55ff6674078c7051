import QtQuick
import Quillet

// A text button on a rounded fill. Paddings as a desktop button has them: the sides two points wider.
ButtonBase {
    id: control

    property color fill: Theme.customAccent
    property color textColor: Theme.text
    property real cornerRadius: 12
    property int fontSize: Theme.calloutSize
    property int fontWeight: Font.DemiBold
    // dimmed while held down or disabled, unless a caller keeps it as it is
    property real fillOpacity: enabled ? (down ? 0.7 : 1) : 0.5
    property real padding: 16
    property real horizontalPadding: padding + 2
    property real verticalPadding: padding
    property real leftPadding: horizontalPadding
    property real rightPadding: horizontalPadding
    property real topPadding: verticalPadding
    property real bottomPadding: verticalPadding

    implicitWidth: label.implicitWidth + leftPadding + rightPadding
    implicitHeight: label.implicitHeight + topPadding + bottomPadding

    Rectangle {
        anchors.fill: parent
        radius: control.cornerRadius
        color: control.fill
        opacity: control.fillOpacity
    }
    Text {
        id: label
        x: control.leftPadding
        y: control.topPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height - control.topPadding - control.bottomPadding
        text: control.text
        font.family: Theme.fontFamily
        font.pixelSize: control.fontSize
        font.weight: control.fontWeight
        color: control.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
