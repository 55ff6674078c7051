import QtQuick
import QtTest
import Quillet
import QuilletTest

// TestCase itself is invisible: screens go on a visible stage.
Item {
    id: stage
    width: 390
    height: 844

    Component { id: viewComponent; AIPlotWriterView { width: 390; height: 844 } }
    Component { id: serverComponent; StandInServer {} }

    TestCase {
        name: "AIPlotWriterView"
        when: windowShown

        readonly property string plot: "When a retired lighthouse keeper finds a stranger's diary washed ashore, "
            + "every entry predicts the next day's storm. As the island's fishermen start to vanish one by one, "
            + "she must decide whether the writer is warning her or hunting her."

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item, "no " + name)
            return item
        }

        function tap(item) {
            tryVerify(() => !isPolishScheduled(item.parent))
            mouseClick(item)
        }

        function typeText(text) {
            for (const character of text)
                keyClick(character)
        }

        function openScreen(server) {
            Environment.set("QUILLET_OPENAI_URL", server.url("/v1/chat/completions"))
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            return view
        }

        function test_typedGenreGivesAPlotFromTheService() {
            const server = createTemporaryObject(serverComponent, stage)
            const answer = { choices: [{ message: { role: "assistant", content: "\n\n" + plot + "\n" } }] }
            server.route("POST", "/v1/chat/completions", 200, JSON.stringify(answer))
            const view = openScreen(server)
            const button = find(view, "generateButton")
            verify(!button.enabled)

            tap(find(view, "genreField"))
            typeText("noir")
            verify(button.enabled)
            tap(button)

            const plotText = find(view, "plotText")
            tryCompare(plotText, "text", plot)
            verify(find(view, "plotArea").visible)
            verify(!find(view, "spinner").visible)
            verify(button.enabled)
            const sent = JSON.parse(server.lastRequest().body)
            compare(sent.messages[1].content, "Generate a short, creative movie plot in the genre: noir")
            if (Screenshots.dir) {
                waitForRendering(view)
                grabImage(view).save(Screenshots.dir + "/plot-writer.png")
            }
        }

        function test_spinnerWhileTheServiceThinks() {
            const server = createTemporaryObject(serverComponent, stage)
            server.route("POST", "/v1/chat/completions", 200, "{}", {}, StandInServer.Stalled)
            const view = openScreen(server)
            tap(find(view, "genreField"))
            typeText("sci-fi")
            tap(find(view, "generateButton"))
            tryCompare(server, "requestCount", 1)
            verify(find(view, "spinner").visible)
            verify(!find(view, "generateButton").enabled)
            verify(!find(view, "plotArea").visible)
        }
    }
}
