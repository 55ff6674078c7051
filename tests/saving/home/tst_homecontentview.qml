import QtQuick
import QtTest
import Quillet
import QuilletTest

// TestCase itself is invisible: screens go on a visible stage.
Item {
    id: stage
    width: 390
    height: 844

    property string urlOrSearch: ""

    Component {
        id: screenComponent
        HomeContentView {
            width: 390
            height: 844
            urlOrSearch: stage.urlOrSearch
            onUrlOrSearchChanged: stage.urlOrSearch = urlOrSearch
        }
    }

    StandInServer { id: services }

    TestCase {
        name: "HomeContentView"
        when: windowShown

        function initTestCase() {
            for (const name of ["QUILLET_TIKTOK_SERVICE_URL", "QUILLET_YOUTUBE_SERVICE_URL", "QUILLET_INSTAGRAM_SERVICE_URL"])
                Environment.set(name, services.baseUrl)
        }

        // An MP4 file: its type box, then a media box that runs to the end.
        function mp4(media: string): string {
            return "\u0000\u0000\u0000\u0018ftypisom\u0000\u0000\u0002\u0000isommp41\u0000\u0000\u0000\u0000mdat" + media
        }

        function submitted(link) {
            const screen = createTemporaryObject(screenComponent, stage)
            waitForRendering(screen)
            stage.urlOrSearch = link
            mouseClick(find(screen, "submitButton"))
            return screen
        }

        // A download holds the screen with its progress until Cancel, which leaves no alert.
        function test_downloadShowsProgressAndCancels() {
            const video = mp4("v".repeat(8 * 1024 * 1024))
            services.route("GET", "/stall.mp4", 200, video, {}, StandInServer.Stalled)
            services.route("GET", "/media", 200, JSON.stringify({ downloadUrl: services.url("/stall.mp4") }))
            const screen = submitted("https://www.tiktok.com/@quillet/video/7234567890123456789")
            const cancel = find(screen, "cancelDownloadButton")
            tryVerify(() => find(screen, "loading").visible && cancel.visible)
            tryVerify(() => find(screen, "progressText").text.indexOf(" of 8.0 MB") > 0, 5000)
            verify(!find(screen, "downloadProgress").indeterminate)
            if (Screenshots.dir) {
                waitForRendering(screen)
                grabImage(screen).save(Screenshots.dir + "/home-downloading.png")
            }
            mouseClick(cancel)
            tryVerify(() => !screen.submission.isLoading)
            compare(screen.progressPanel, null, "the progress is torn down with the download")
            verify(!screen.submission.showInvalidAlert)
            verify(!invalidAlertShown(screen))
        }

        // The download is the app's: a screen closed mid-download leaves it running, and the next one shows it.
        function test_downloadOutlivesTheScreen() {
            const video = mp4("v".repeat(4 * 1024 * 1024))
            services.route("GET", "/stall.mp4", 200, video, {}, StandInServer.Stalled)
            services.route("GET", "/media", 200, JSON.stringify({ downloadUrl: services.url("/stall.mp4") }))
            const first = submitted("https://www.tiktok.com/@quillet/video/2")
            tryVerify(() => find(first, "cancelDownloadButton").visible)
            first.destroy()
            wait(0)
            const second = createTemporaryObject(screenComponent, stage)
            waitForRendering(second)
            verify(find(second, "loading").visible)
            tryVerify(() => find(second, "progressText").text.indexOf(" of 4.0 MB") > 0, 5000)
            mouseClick(find(second, "cancelDownloadButton"))
            tryVerify(() => !second.submission.isLoading)
        }

        // A finished download opens the save sheet under the video's name; closing it brings the column back.
        function test_finishedDownloadOffersItsName() {
            services.route("GET", "/clip.mp4", 200, mp4("and the rest"))
            services.route("GET", "/media", 200, JSON.stringify({ downloadUrl: services.url("/clip.mp4") }))
            const screen = submitted("https://www.tiktok.com/@quillet/video/7234567890123456789")
            const sheet = find(screen, "exportSheet")
            tryVerify(() => sheet.item !== null && sheet.offset === 0, 5000)
            tryCompare(findChild(sheet.item, "nameField"), "text", "TikTok 7234567890123456789.mp4")
            const downloaded = screen.submission.fileToShare
            compare(TestFiles.read(downloaded).length > 0, true)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !screen.submission.isLoading, 3000)
            compare(TestFiles.read(downloaded), "", "the downloaded copy is gone")
        }

        function test_failureShowsItsReason() {
            services.route("GET", "/media", 200, "{}")
            const screen = submitted("https://www.tiktok.com/@quillet/video/1")
            tryVerify(() => invalidAlertShown(screen))
            const alert = find(screen, "invalidAlert")
            compare(alert.message, "The download service did not give a video for this link.")
            if (Screenshots.dir) {
                wait(300) // the alert's fade-in
                grabImage(stage.Window.window.contentItem).save(Screenshots.dir + "/home-alert.png")
            }
            alert.dismiss()
            verify(!screen.submission.showInvalidAlert)
        }

        function init() {
            stage.urlOrSearch = ""
            AppFlags.forgetCon()
        }

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item, "no " + name)
            return item
        }

        function test_typingFillsTheBoundText() {
            stage.urlOrSearch = "kept"
            const screen = createTemporaryObject(screenComponent, stage)
            waitForRendering(screen)
            const field = find(screen, "linkField")
            compare(field.text, "kept") // the presenting screen's text
            mouseClick(field)
            verify(field.activeFocus)
            field.selectAll()
            keyClick("a")
            keyClick("/")
            keyClick("b")
            compare(stage.urlOrSearch, "a/b")
            mouseClick(screen, 200, 700) // a tap outside the field takes the keyboard away
            verify(!field.activeFocus)
        }

        // What a browser hands over when a link, or selected text, is dragged onto the screen.
        function test_droppedLinkFillsTheField_data() {
            return [
                { tag: "a link", text: "https://www.youtube.com/watch?v=abc", urls: ["https://www.youtube.com/watch?v=abc"],
                  taken: true, field: "https://www.youtube.com/watch?v=abc" },
                { tag: "a link, its title as text", text: "A video", urls: ["https://youtu.be/abc"],
                  taken: true, field: "https://youtu.be/abc" },
                { tag: "selected text", text: "  tiktok.com/@u/video/1\n", urls: [], taken: true, field: "tiktok.com/@u/video/1" },
                { tag: "blanks", text: "  ", urls: [], taken: false, field: "old text" }
            ]
        }

        function test_droppedLinkFillsTheField(data) {
            stage.urlOrSearch = "old text"
            const screen = createTemporaryObject(screenComponent, stage)
            waitForRendering(screen)
            compare(Drops.drop(screen, 195, 600, data.text, data.urls), data.taken)
            compare(stage.urlOrSearch, data.field)
            compare(find(screen, "linkField").text, data.field)
        }

        // Nothing is dropped into the field while something covers it.
        function test_noDropUnderASheet() {
            stage.urlOrSearch = "old text"
            const screen = createTemporaryObject(screenComponent, stage)
            waitForRendering(screen)
            screen.showDescriptionGenerator = true
            tryVerify(() => find(screen, "descriptionSheet").offset === 0)
            verify(!Drops.drop(screen, 195, 600, "https://youtu.be/abc", ["https://youtu.be/abc"]))
            compare(stage.urlOrSearch, "old text")
        }

        function test_invalidTextShowsTheAlert() {
            const screen = createTemporaryObject(screenComponent, stage, { showBackButton: true })
            waitForRendering(screen)
            stage.urlOrSearch = "not a link"
            const field = find(screen, "linkField")
            mouseClick(field)
            mouseClick(find(screen, "submitButton"))
            verify(!field.activeFocus) // Submit takes the keyboard away
            verify(screen.submission.showInvalidAlert)
            tryVerify(() => invalidAlertShown(screen))
            compare(stage.urlOrSearch, "not a link") // the field keeps its text
            find(screen, "invalidAlert").dismiss()
            verify(!screen.submission.showInvalidAlert)
            // seen once, it is not shown again by the next home screen
            const next = createTemporaryObject(screenComponent, stage)
            verify(!next.submission.showInvalidAlert)
        }

        function invalidAlertShown(screen) {
            for (let i = 0; i < screen.data.length; ++i) {
                const child = screen.data[i]
                if (child.title === "URL is invalid")
                    return child.opened === true
            }
            return false
        }

        function test_variants_data() {
            return [
                { tag: "downloader", con: false },
                { tag: "link saver", con: true }
            ]
        }

        function test_variants(data) {
            AppFlags.setCon(data.con)
            const screen = createTemporaryObject(screenComponent, stage)
            waitForRendering(screen)
            compare(screen.progressPanel, null, "nothing of a download is built at rest")
            compare(find(screen, "notice").visible, data.con)
            compare(find(screen, "toolsRow").visible, data.con)
            verify(find(screen, "submitButton").visible)
            if (Screenshots.dir && data.con) // the downloader variant is shot from the app itself
                grabImage(screen).save(Screenshots.dir + "/home-con.png")
        }

        function test_conIsReadAgainWhenShown() {
            const screen = createTemporaryObject(screenComponent, stage)
            waitForRendering(screen)
            verify(!find(screen, "toolsRow").visible)
            AppFlags.setCon(true)
            screen.visible = false
            screen.visible = true
            tryVerify(() => find(screen, "toolsRow").visible)
            verify(find(screen, "notice").visible)
        }

        function test_toolButtonsOpenTheirSheets() {
            AppFlags.setCon(true)
            const screen = createTemporaryObject(screenComponent, stage)
            waitForRendering(screen)
            const tools = find(screen, "toolsRow")
            tryVerify(() => !isPolishScheduled(tools) && !isPolishScheduled(tools.parent))
            mouseClick(find(screen, "videoSuggestionsButton"))
            tryVerify(() => screen.showVideoSuggestions)
            const sheet = find(screen, "suggestionsSheet")
            tryVerify(() => sheet.offset === 0) // slid in
            verify(screen.showVideoSuggestions) // and stays open
            screen.showVideoSuggestions = false
            tryVerify(() => !sheet.visible) // slid out
            mouseClick(find(screen, "descriptionGeneratorButton"))
            tryVerify(() => screen.showDescriptionGenerator)
        }
    }
}
