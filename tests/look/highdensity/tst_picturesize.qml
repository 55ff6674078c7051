import QtQuick
import QtTest
import Quillet

// On a screen of pixel ratio 2 (this test runs with QT_SCALE_FACTOR=2), the SVG pictures are decoded at their
// drawn size in device pixels: an image reports as its implicit size the decoded size over the ratio, so a
// picture decoded at twice that in each direction (four times the memory) shows as twice the drawn size.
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

        function test_decodedAtTheDrawnSize_data() {
            return [
                { tag: "onboarding page", component: pageComponent, child: "background" },
                { tag: "picture button", component: buttonComponent, child: "" }
            ]
        }

        function test_decodedAtTheDrawnSize(data) {
            compare(Screen.devicePixelRatio, 2, "runs on a screen of pixel ratio 2")
            const item = createTemporaryObject(data.component, root)
            verify(item)
            const picture = data.child ? findChild(item, data.child) : item
            tryCompare(picture, "status", Image.Ready)
            compare(picture.implicitWidth, picture.width)
            compare(Math.round(picture.implicitHeight), Math.round(picture.paintedHeight))
        }
    }
}
