pragma ComponentBehavior: Bound
import QtQuick
import Quillet

// A thin progress bar: a track with the done part drawn over it from the left; while `indeterminate`,
// four short blocks run across it instead.
Item {
    id: bar

    property real from: 0
    property real to: 1
    property real value: 0
    property bool indeterminate: false
    property color color: Theme.indicator
    property color trackColor: Theme.indicatorTrack
    readonly property real position: to > from ? Math.max(0, Math.min(1, (value - from) / (to - from))) : 0

    implicitWidth: 200
    implicitHeight: 6
    Accessible.role: Accessible.ProgressBar

    Rectangle {
        id: track
        width: bar.width
        height: 6
        y: (bar.height - height) / 2
        color: bar.trackColor
        clip: bar.indeterminate

        Rectangle {
            visible: !bar.indeterminate
            width: bar.position * track.width
            height: track.height
            color: bar.color
        }

        // The blocks that run across while the amount is unknown: they gather in the middle, rest there, then
        // leave to the right one after another.
        Repeater {
            model: 4
            delegate: Rectangle {
                required property int index
                visible: bar.indeterminate
                width: 16
                height: track.height
                color: bar.color
                x: {
                    const rest = (track.width + 76) / 2 - 16 * (index + 1) - 4 * index
                    const start = -16 * (index + 1) - 48 * index
                    const t = runner.time
                    if (t < 1600)
                        return Math.min(start + track.width * 1.6 * (t / 1600) * (t / 1600), rest)
                    if (t < 2400)
                        return rest
                    return Math.min(rest + track.width * Math.max(0, (t - 2400) / 1000 - index * 48 / track.width),
                                    track.width + 16 * (4 - index) + 48 * (3 - index) - 16)
                }
            }
        }
    }

    QtObject {
        id: runner
        property real time: 0
    }
    NumberAnimation {
        target: runner
        property: "time"
        from: 0
        to: 4000
        duration: 4000
        loops: Animation.Infinite
        running: bar.indeterminate && bar.visible
    }
}
