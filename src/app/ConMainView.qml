pragma ComponentBehavior: Bound
import QtQuick
import Quillet

// The menu main screen: six entries, each presenting its screen over the menu, one at a time.
Rectangle {
    id: conMain

    property bool showSaver: false
    property bool showLibrary: false
    property bool showSettings: false
    property bool showFilmQuiz: false
    property bool showAIPlotWriter: false
    property bool showAbout: false
    // the home screen's link text, kept while this menu lives
    property string urlOrSearch: ""

    color: Theme.background

    // A short window (a small desktop window, a phone on its side) scrolls the entries instead of cutting them off.
    Flickable {
        id: menuScroll
        objectName: "menuScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.y + column.height + 24
        boundsBehavior: Flickable.StopAtBounds
    }

    component Entry: MenuButton {
        width: column.width
    }

    Column {
        id: column
        parent: menuScroll.contentItem
        x: 24
        y: 40
        width: parent.width - 48
        spacing: 24

        AccessibleText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Main Menu")
            font.pixelSize: Theme.titleSize
            font.weight: Font.Bold
        }
        AccessibleText {
            x: 8
            width: parent.width - 16
            text: qsTr("Unleash powerful AI tools to write unique film plots, get inspired, and explore movie content in a smarter way. All in one creative hub.")
            font.pixelSize: Theme.subheadlineSize
            font.weight: Font.Medium
            color: Theme.withOpacity(Theme.text, 0.75)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: 10 - column.spacing / 2 }

        // Six entries written out rather than repeated from a model: nothing else on the menu needs the models
        // library at rest. An entry can only be tapped while its screen is closed, so this opens it.
        Entry { objectName: "showSaver"; title: "Saver"; icon: "square.and.arrow.down"; onAction: conMain.showSaver = true }
        Entry { objectName: "showLibrary"; title: "Library"; icon: "books.vertical"; onAction: conMain.showLibrary = true }
        Entry { objectName: "showSettings"; title: "Settings"; icon: "gearshape"; onAction: conMain.showSettings = true }
        Entry { objectName: "showFilmQuiz"; title: "Film Quiz"; icon: "questionmark.circle"; onAction: conMain.showFilmQuiz = true }
        Entry { objectName: "showAIPlotWriter"; title: "AI Plot Writer"; icon: "brain.head.profile"; onAction: conMain.showAIPlotWriter = true }
        Entry { objectName: "showAbout"; title: "About App"; icon: "ellipsis.circle"; onAction: conMain.showAbout = true }
    }

    // Every screen is loaded by address, so the menu at rest loads none of their types (the pager also
    // presents a menu itself, which a component declared here could not hold).
    FullScreenCover {
        objectName: "saverCover"
        accessibleName: qsTr("Saver")
        presented: conMain.showSaver
        onDismissed: conMain.showSaver = false
        source: Qt.resolvedUrl("../saving/home/HomeContentView.qml")
        properties: ({ showBackButton: true, urlOrSearch: conMain.urlOrSearch })
        // the screen owns the text while it is shown; the menu keeps it for the next opening
        onBuilt: screen => screen.urlOrSearchChanged.connect(() => conMain.urlOrSearch = screen.urlOrSearch)
    }
    FullScreenCover {
        objectName: "libraryCover"
        accessibleName: qsTr("Library")
        presented: conMain.showLibrary
        onDismissed: conMain.showLibrary = false
        source: Qt.resolvedUrl("../tools/library/LibraryView.qml")
        properties: ({ showBackButton: true })
    }
    FullScreenCover {
        objectName: "settingsCover"
        accessibleName: qsTr("Settings")
        presented: conMain.showSettings
        onDismissed: conMain.showSettings = false
        source: Qt.resolvedUrl("SettingsView.qml")
        properties: ({ showBackButton: true })
    }
    FullScreenCover {
        objectName: "filmQuizCover"
        accessibleName: qsTr("Film Quiz")
        presented: conMain.showFilmQuiz
        onDismissed: conMain.showFilmQuiz = false
        source: Qt.resolvedUrl("../quiz/FilmQuizView.qml")
    }
    FullScreenCover {
        objectName: "plotWriterCover"
        accessibleName: qsTr("AI Plot Writer")
        presented: conMain.showAIPlotWriter
        onDismissed: conMain.showAIPlotWriter = false
        source: Qt.resolvedUrl("../tools/AIPlotWriterView.qml")
    }
    FullScreenCover {
        objectName: "aboutCover"
        accessibleName: qsTr("About App")
        presented: conMain.showAbout
        onDismissed: conMain.showAbout = false
        source: Qt.resolvedUrl("onboarding/PrerollView.qml")
    }
}
