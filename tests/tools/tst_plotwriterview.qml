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
            Environment.set("QUILLET_OPENAI_API_KEY", "sk-screen-test")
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

        function test_reasonUnderTheButtonUntilTheNextSuccess() {
            const server = createTemporaryObject(serverComponent, stage)
            const message = "The server had an error\u001b[31m while processing your request.\r\nSorry about that! "
                + "You can retry your request, or contact us through our help center at help.example.com if the "
                + "error persists. (Please include the request ID req_0123456789abcdef in your message.)"
            server.route("POST", "/v1/chat/completions", 500,
                         JSON.stringify({ error: { message: message, type: "server_error" } }))
            const view = openScreen(server)
            const button = find(view, "generateButton")
            const failure = find(view, "plotFailure")
            verify(!failure.visible)
            tap(find(view, "genreField"))
            typeText("noir")
            tap(button)

            tryVerify(() => failure.visible)
            compare(failure.text, "The AI service reported an error: “The server had an error[31m while processing "
                    + "your request. Sorry about that! You can retry your request, or contact us through our help "
                    + "center at…”")
            compare(failure.Accessible.name, failure.text)
            verify(failure.y >= button.y + button.height, "the reason is under the button")
            verify(failure.x >= 0 && failure.x + failure.width <= view.width, "the reason fits the width")
            verify(failure.lineCount > 1, "a long reason wraps")
            verify(failure.contentWidth <= failure.width)
            verify(!find(view, "plotArea").visible)
            if (Screenshots.dir) {
                waitForRendering(view)
                grabImage(view).save(Screenshots.dir + "/plot-writer-failure.png")
            }

            const answer = { choices: [{ message: { role: "assistant", content: plot } }] }
            server.route("POST", "/v1/chat/completions", 200, JSON.stringify(answer))
            tap(button)
            verify(!failure.visible, "the reason goes as the next request starts")
            tryCompare(find(view, "plotText"), "text", plot)
            verify(!failure.visible)
            compare(failure.text, "")
        }
    }
}
