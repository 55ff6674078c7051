import QtQuick
import QtTest
import Quillet
import QuilletTest

// The export sheet: name the file, walk to a folder, move the video there, or cancel.
Item {
    id: stage
    width: 390
    height: 844

    property bool show: false
    property url video
    property string suggestedName

    Sheet {
        id: sheet
        presented: stage.show
        onDismissed: stage.show = false
        content: Component { DocumentSaver { fileURL: stage.video; suggestedName: stage.suggestedName } }
    }

    TestCase {
        name: "DocumentSaver"
        when: windowShown

        function init() {
            stage.suggestedName = ""
        }

        function open() {
            stage.video = TestFiles.write("downloads/A1B2.mp4", "video bytes")
            stage.show = true
            tryCompare(sheet, "offset", 0)
            return sheet.item
        }

        function folderRow(saver, name) {
            const list = findChild(saver, "folderList")
            for (let i = 0; i < list.count; ++i) {
                const row = list.itemAtIndex(i)
                if (row && row.fileName === name)
                    return row
            }
            return null
        }

        function test_saveACopyInAChosenFolder() {
            TestFiles.folder("place/clips")
            stage.suggestedName = "YouTube dQw4w9WgXcQ.mp4"
            const saver = open()
            compare(findChild(saver, "nameField").text, "YouTube dQw4w9WgXcQ.mp4")
            saver.folder = TestFiles.folder("place")
            tryVerify(() => folderRow(saver, "clips") !== null)
            mouseClick(folderRow(saver, "clips"))
            compare(String(saver.folder), String(TestFiles.folder("place/clips")))
            if (Screenshots.dir) {
                saver.folder = TestFiles.folder("place")
                tryVerify(() => folderRow(saver, "clips") !== null)
                waitForRendering(stage)
                grabImage(stage).save(Screenshots.dir + "/save-video.png")
                saver.folder = TestFiles.folder("place/clips")
            }
            findChild(saver, "nameField").text = "holiday.mp4"
            mouseClick(findChild(saver, "saveButton"))
            tryCompare(stage, "show", false, 5000, "the sheet closes")
            compare(TestFiles.read(TestFiles.folder("place/clips/holiday.mp4")), "video bytes")
            compare(TestFiles.read(stage.video), "", "the fetched file has moved")
            // the next sheet starts where this video went
            const next = open()
            compare(String(next.folder), String(TestFiles.folder("place/clips")))
            stage.show = false
            tryCompare(sheet, "showing", false)
        }

        function test_upGoesToTheEnclosingFolderAndATakenNameIsFlagged() {
            TestFiles.write("shelf/A1B2.mp4", "old")
            const saver = open()
            saver.folder = TestFiles.folder("shelf/inner")
            mouseClick(findChild(saver, "upButton"))
            compare(String(saver.folder), String(TestFiles.folder("shelf")))
            const notice = findChild(saver, "takenNotice")
            tryVerify(() => notice.visible)
            compare(notice.text, "A file with this name is already there: the video will be saved as “A1B2 (2).mp4”.")
            findChild(saver, "nameField").text = ""
            verify(!findChild(saver, "saveButton").enabled, "no name, no save")
            stage.show = false
            tryCompare(sheet, "showing", false)
        }

        function test_namesAreSavedExactlyAsTyped_data() {
            return [
                { tag: "hash", name: "clip #1.mp4" },
                { tag: "question mark", name: "what?.mp4" },
                { tag: "percent escape", name: "100%20.mp4" },
                { tag: "accents and emoji", name: "Café 🎬 été.mp4" },
                { tag: "blanks", name: "  two  blanks .mp4" }
            ]
        }

        function test_namesAreSavedExactlyAsTyped(data) {
            const saver = open()
            saver.folder = TestFiles.folder("typed/" + data.tag)
            findChild(saver, "nameField").text = data.name
            mouseClick(findChild(saver, "saveButton"))
            tryCompare(stage, "show", false)
            compare(TestFiles.read(TestFiles.folder("typed/" + data.tag + "/" + data.name)), "video bytes")
        }

        function test_failedCopyKeepsTheSheetOpenAndSaysWhy() {
            const saver = open()
            saver.folder = TestFiles.write("not-a-folder", "plain file")
            findChild(saver, "nameField").text = "clip.mp4"
            mouseClick(findChild(saver, "saveButton"))
            const failure = findChild(saver, "saveFailure")
            tryVerify(() => failure.visible)
            compare(stage.show, true, "the sheet stays")
            compare(failure.text, "The video file could not be written.")
            saver.folder = TestFiles.folder("fine")
            mouseClick(findChild(saver, "saveButton"))
            tryCompare(stage, "show", false)
            compare(TestFiles.read(TestFiles.folder("fine/clip.mp4")), "video bytes")
        }

        // A long copy shows its progress; Cancel stops it, leaves nothing in the folder and keeps the sheet
        // open with the video where it was.
        function test_cancelStopsALongCopy() {
            const large = TestFiles.largeFileElsewhere(8 * 1024 * 1024 * 1024)
            if (String(large) === "")
                skip("no memory file system apart from the scratch folder's")
            stage.video = large
            stage.show = true
            tryCompare(sheet, "offset", 0)
            const saver = sheet.item
            const target = TestFiles.folder("long")
            saver.folder = target
            mouseClick(findChild(saver, "saveButton"))
            const progress = findChild(saver, "saveProgress")
            tryVerify(() => progress.visible)
            verify(!findChild(saver, "saveButton").enabled, "one save at a time")
            mouseClick(findChild(saver, "cancelButton"))
            tryVerify(() => !progress.visible)
            compare(stage.show, true, "the sheet stays")
            compare(TestFiles.entries(target), [])
            verify(findChild(saver, "saveButton").enabled)
            stage.show = false
            tryCompare(sheet, "showing", false)
        }

        function test_escapeCloses() {
            open()
            keyClick(Qt.Key_Escape)
            compare(stage.show, false)
            tryCompare(sheet, "showing", false)
        }

        function test_cancel() {
            const saver = open()
            mouseClick(findChild(saver, "cancelButton"))
            compare(stage.show, false)
            compare(TestFiles.read(TestFiles.folder("downloads/A1B2.mp4")), "video bytes", "nothing moved")
        }
    }
}
