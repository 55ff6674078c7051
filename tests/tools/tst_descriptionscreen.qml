import QtQuick
import QtTest
import Quillet
import QuilletTest

// TestCase itself is invisible: screens go on a visible stage.
Item {
    id: stage
    width: 390
    height: 844

    Component { id: screenComponent; AIDescriptionGeneratorScreen { width: 390; height: 800 } }

    TestCase {
        name: "AIDescriptionGeneratorScreen"
        when: windowShown

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item, "no " + name)
            return item
        }

        function tap(item) {
            tryVerify(() => !isPolishScheduled(item.parent))
            mouseClick(item)
        }

        function test_typedTitleGivesItsDescription() {
            const screen = createTemporaryObject(screenComponent, stage)
            waitForRendering(screen)
            verify(!find(screen, "descriptionArea").visible)

            tap(find(screen, "generateButton"))
            compare(find(screen, "descriptionText").text, "A popular YouTube video you might enjoy watching.")

            tap(find(screen, "titleField"))
            for (const character of "How To Fix A Bike")
                keyClick(character)
            compare(find(screen, "descriptionText").text, "A popular YouTube video you might enjoy watching.")
            tap(find(screen, "generateButton"))
            compare(find(screen, "descriptionText").text, "A helpful tutorial guiding you step-by-step.")
            verify(find(screen, "descriptionArea").visible)
            if (Screenshots.dir) {
                waitForRendering(screen)
                grabImage(screen).save(Screenshots.dir + "/description.png")
            }
        }
    }
}
