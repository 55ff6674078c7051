pragma ComponentBehavior: Bound
import QtQuick
import Quillet

// Ten small rings round a circle that fill one after another and then empty in the same order, one turn
// every two seconds, fading in as it starts. It animates only while running and shown.
Item {
    id: spinner

    property bool running: true
    property color color: Theme.indicator
    readonly property int count: 10
    // 0 to 2 * count: the first half fills the rings, the second half empties them
    property int step

    implicitWidth: 60
    implicitHeight: 60
    Accessible.role: Accessible.Indicator

    Item {
        id: ring
        readonly property real size: Math.min(spinner.width, spinner.height) - 12
        readonly property int dotRadius: Math.floor(size / 12)
        readonly property real reach: size / 2 - dotRadius
        anchors.centerIn: parent
        width: size
        height: size
        opacity: spinner.running ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250 } }

        Repeater {
            model: spinner.count
            delegate: Rectangle {
                required property int index
                readonly property real angle: 2 * Math.PI * index / spinner.count
                readonly property bool filled: spinner.step < spinner.count ? index <= spinner.step
                                                                           : index > spinner.step - spinner.count
                x: ring.reach + ring.reach * Math.sin(angle)
                y: ring.reach - ring.reach * Math.cos(angle)
                width: 2 * ring.dotRadius
                height: width
                radius: ring.dotRadius
                antialiasing: true
                color: filled ? spinner.color : "transparent"
                border.color: spinner.color
                border.width: 1
            }
        }
    }

    NumberAnimation on step {
        from: 0
        to: 2 * spinner.count
        duration: 2000
        loops: Animation.Infinite
        running: spinner.running && spinner.visible && ring.opacity > 0
    }
}
