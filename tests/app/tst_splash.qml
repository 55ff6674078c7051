import QtQuick
import QtTest
import Quillet

// TestCase itself is invisible: screens go on a visible stage.
Item {
    id: stage
    width: 390
    height: 844

    TestCase {
        id: testCase
        name: "Splash"
        when: windowShown

        Component { id: splashComponent; SplashyView { width: 390; height: 844 } }

        function test_ringsGeometryAndTiming() {
            const splash = createTemporaryObject(splashComponent, stage)
            compare(splash.ringCount, 3)
            compare(splash.strokeWidth, 4)
            compare(splash.pulseDuration, 1500)
            compare(splash.ringStagger, 300)
            const sizes = [100, 130, 160]
            const delays = [0, 300, 600]
            for (let i = 0; i < 3; ++i) {
                const ring = findChild(splash, "ring" + i)
                verify(ring, "ring " + i)
                compare(ring.width, sizes[i])
                compare(ring.height, sizes[i])
                compare(splash.ringDelay(i), delays[i])
                // all rings share the centre
                compare(ring.x + ring.width / 2, splash.width / 2)
                compare(ring.y + ring.height / 2, splash.height / 2)
            }
            // at the largest scale the outer ring spans 176 points
            compare(findChild(splash, "ring2").width * 1.1, 176)
        }

        // A short breath, so the inner ring's is over well before the outer ring starts.
        function test_firstFrameThenBreathing() {
            const splash = createTemporaryObject(splashComponent, stage, { pulseDuration: 150 })
            verify(splash.pulsate, "pulsing starts when shown")
            const inner = findChild(splash, "ring0")
            const outer = findChild(splash, "ring2")
            fuzzyCompare(inner.scale, 0.9, 0.02)
            fuzzyCompare(inner.opacity, 0.3, 0.02)
            // every frame counts, not only those the checks below happen to see
            const largest = { scale: 0, opacity: 0 }
            inner.scaleChanged.connect(() => largest.scale = Math.max(largest.scale, inner.scale))
            inner.opacityChanged.connect(() => largest.opacity = Math.max(largest.opacity, inner.opacity))
            // ring 0 grows and brightens, ring 2 still waits for its delay
            tryVerify(() => inner.scale > 0.95 && inner.opacity > 0.35, 1000)
            compare(outer.scale, 0.9)
            compare(outer.opacity, 0.3)
            tryVerify(() => largest.scale > 1.09 && largest.opacity > 0.58, 1000)
            tryVerify(() => inner.scale < 1.05, 1000, "and shrinks back")
            tryVerify(() => outer.scale > 0.92, 1500)
        }
    }
}
