import QtQuick
import QtTest
import Quillet
import QuilletTest

// TestCase itself is invisible: screens go on a visible stage.
Item {
    id: stage
    width: 390
    height: 844

    Component { id: screenComponent; VideoSuggestionScreen { width: 390; height: 800 } }

    TestCase {
        name: "VideoSuggestionScreen"
        when: windowShown

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item, "no " + name)
            return item
        }

        function test_aSuggestionIsShownAtOnceAndRedrawn() {
            const screen = createTemporaryObject(screenComponent, stage)
            waitForRendering(screen)
            const card = find(screen, "suggestionCard")
            verify(card.visible)
            const title = find(screen, "suggestionTitle")
            const url = find(screen, "suggestionUrl")
            compare(title.text, screen.suggestions.suggested.title)
            verify(/^https:\/\/(youtube|tiktok)\.com\/([1-9]|1[0-9]|20)$/.test(url.text), url.text)
            if (Screenshots.dir)
                grabImage(screen).save(Screenshots.dir + "/suggestions.png")

            const button = find(screen, "randomizeButton")
            const spy = createTemporaryQmlObject("import QtQuick; import QtTest; SignalSpy { signalName: \"suggestedChanged\" }", stage)
            spy.target = screen.suggestions
            // Repeats are allowed, so press until another title comes up.
            const first = title.text
            for (let press = 1; press <= 100 && title.text === first; ++press) {
                tryVerify(() => !isPolishScheduled(button.parent))
                mouseClick(button)
                compare(spy.count, press)
            }
            verify(title.text !== first)
            compare(title.text, screen.suggestions.suggested.title)
            compare(url.text, screen.suggestions.suggestedUrl)
        }

        function test_aLongAddressStaysOnOneLine() {
            const screen = createTemporaryObject(screenComponent, stage, { width: 150 })
            waitForRendering(screen)
            const url = find(screen, "suggestionUrl")
            verify(url.truncated)
            compare(url.lineCount, 1)
        }
    }
}
