import QtQuick
import Quillet

// One onboarding page: a full-screen picture, its title and subtitle, and the continue button.
Item {
    id: page

    // The page's number, from 1; a number without a page shows page 1.
    property int preroll: 1
    signal continueTapped()

    // Shown verbatim; the U+FEFF inside some words is part of the text and draws as nothing.
    readonly property var pages: [
        { title: "Hig\uFEFFh quality\nQuillet", subtitle: "Enjoy the experience of viewing\nall your favorites media at high speed" },
        { title: "View from\nevery public source", subtitle: "Just find the content you need across\nall possible platforms or enter the link" },
        { title: "Manage fil\uFEFFes in\nyour collection", subtitle: "Organize saved music and video files\nin the separate folders and sort them" },
        { title: "Opera\uFEFFte with\nmultiuse mode", subtitle: "Use multiples tabs, to easily explore\ncontent across few resources at once" }
    ]
    readonly property int shownPage: preroll >= 1 && preroll <= pages.length ? preroll : 1
    // Read afresh each time the page comes into view, so its picture follows a later answer.
    property bool con: AppFlags.con()

    function readCon() {
        con = AppFlags.con()
    }

    onVisibleChanged: if (visible) readCon()

    SvgPicture {
        objectName: "background"
        anchors.fill: parent
        source: Theme.asset(page.con ? "empP" : "preroll" + page.shownPage)
    }

    Column {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 40 }
        spacing: 30

        AccessibleText {
            objectName: "title"
            width: parent.width
            text: page.pages[page.shownPage - 1].title
            font.pixelSize: Theme.titleSize
            font.weight: Font.DemiBold
            color: Theme.lightText
            horizontalAlignment: Text.AlignHCenter
        }
        AccessibleText {
            objectName: "subtitle"
            x: 40
            width: parent.width - 80
            text: page.pages[page.shownPage - 1].subtitle
            font.pixelSize: Theme.labelSize
            color: Theme.withOpacity(Theme.lightText, 0.5)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        ImageButton {
            objectName: "continueButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: (page.Window.window ? page.Window.window.width : page.width) - 40
            source: Theme.asset("contButOnbob")
            accessibleName: qsTr("Continue")
            onClicked: page.continueTapped()
        }
    }
}
