pragma ComponentBehavior: Bound
import QtQuick
import Quillet

// The first screen of every launch: three concentric rings breathing in a staggered rhythm.
Rectangle {
    id: splash

    property bool pulsate: false

    readonly property int ringCount: 3
    readonly property real strokeWidth: 4
    // How long a ring takes to grow, and to shrink again, and how much later each ring starts than the one
    // inside it; a test gives shorter ones.
    property int pulseDuration: 1500
    property int ringStagger: 300
    readonly property var easeInOut: [0.42, 0, 0.58, 1, 1, 1]
    function ringSize(index: int): real { return 100 + 30 * index }
    function ringDelay(index: int): int { return ringStagger * index }

    color: Theme.background
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Loading")

    Component.onCompleted: pulsate = true

    // Drawn in this order, over each other.
    Ring { index: 0 }
    Ring { index: 1 }
    Ring { index: 2 }

    component Ring: Item {
        id: ring

        required property int index
        readonly property real size: splash.ringSize(index)
        // 0 at scale 0.9 and opacity 0.3, 1 at scale 1.1 and opacity 0.6
        property real breath: 0

        objectName: "ring" + index
        width: size
        height: size
        anchors.centerIn: parent
        scale: 0.9 + 0.2 * breath
        opacity: 0.3 + 0.3 * breath

        GradientRing {
            anchors.centerIn: parent
            width: ring.size + splash.strokeWidth
            height: width
            strokeWidth: splash.strokeWidth
            startColor: Theme.purple
            startOpacity: 0.5
            endColor: Theme.blue
            endOpacity: 0.3
        }

        SequentialAnimation {
            running: splash.pulsate
            PauseAnimation { duration: splash.ringDelay(ring.index) }
            SequentialAnimation {
                loops: Animation.Infinite
                NumberAnimation { target: ring; property: "breath"; to: 1; duration: splash.pulseDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: splash.easeInOut }
                NumberAnimation { target: ring; property: "breath"; to: 0; duration: splash.pulseDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: splash.easeInOut }
            }
        }
    }
}
