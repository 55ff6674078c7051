import QtQuick
import QtTest
import Quillet

// On a screen of pixel ratio 2 (this test runs with QT_SCALE_FACTOR=2), the SVG pictures are drawn at their
// size in device pixels: twice their size in each direction, not four times (sixteen times the memory) nor
// once (blurred).
Item {
    id: root
    width: 390
    height: 844

    Component {
        id: pageComponent
        PrerollUniversalView { width: root.width; height: root.height }
    }
    Component {
        id: buttonComponent
        ImageButton { width: 200; accessibleName: "Continue"; source: Theme.asset("contButOnbob") }
    }

    TestCase {
        name: "PictureSize"
        when: windowShown

        function test_drawnAtTheSizeInDevicePixels_data() {
            return [
                { tag: "onboarding page", component: pageComponent, child: "background" },
                { tag: "picture button", component: buttonComponent, child: "" }
            ]
        }

        function test_drawnAtTheSizeInDevicePixels(data) {
            compare(Screen.devicePixelRatio, 2, "runs on a screen of pixel ratio 2")
            const item = createTemporaryObject(data.component, root)
            verify(item)
            const picture = data.child ? findChild(item, data.child) : item
            verify(picture.ready)
            tryCompare(picture, "drawnSize", Qt.size(Math.round(picture.width * 2), Math.round(picture.height * 2)))
        }
    }
}
