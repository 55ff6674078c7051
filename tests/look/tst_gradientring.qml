import QtQuick
import QtTest
import Quillet

// TestCase itself is invisible: the ring goes on a visible stage. Its picture is made once and kept, so it has
// to be made again whenever the ring's look or size changes.
Item {
    id: stage
    width: 200
    height: 200

    TestCase {
        name: "GradientRing"
        when: windowShown

        Component {
            id: ringComponent
            GradientRing {
                width: 104
                height: 104
                strokeWidth: 4
                startColor: "red"
                endColor: "blue"
            }
        }

        // The pixel half a stroke inside the ring's right edge, on its middle row, differs from the white stage.
        function onTheRing(grab, ring) {
            return !Qt.colorEqual(grab.pixel(ring.width - 1 - ring.strokeWidth / 2, ring.height / 2), "white")
        }

        function test_changesAreDrawn_data() {
            return [
                { tag: "stroke width", property: "strokeWidth", value: 12 },
                { tag: "start opacity", property: "startOpacity", value: 0.2 },
                { tag: "end colour", property: "endColor", value: "green" },
                { tag: "size", property: "width", value: 60 }
            ]
        }

        function test_changesAreDrawn(data) {
            const ring = createTemporaryObject(ringComponent, stage)
            waitForRendering(ring)
            const before = grabImage(ring)
            ring[data.property] = data.value
            if (data.property === "width")
                ring.height = data.value
            waitForRendering(ring)
            const after = grabImage(ring)
            verify(!before.equals(after), "the picture did not change")
            verify(onTheRing(after, ring), "the ring is not at its new edge")
        }

        function test_drawnWhereTheItemIs() {
            const ring = createTemporaryObject(ringComponent, stage)
            waitForRendering(ring)
            const grab = grabImage(ring)
            verify(onTheRing(grab, ring))
            verify(Qt.colorEqual(grab.pixel(ring.width / 2, ring.height / 2), "white"))
            verify(Qt.colorEqual(grab.pixel(0, 0), "white"))
        }
    }
}
