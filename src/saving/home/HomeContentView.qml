pragma ComponentBehavior: Bound
import QtQuick
import Quillet

// The home screen: a link field and "Submit". As a downloader ("con" false) it fetches the video and offers
// it for export; as a link saver ("con" true) it only stores the link and offers two tools. The download is
// the app's job: this screen shows its progress and can cancel it, and may close while it runs.
Rectangle {
    id: home

    property bool showBackButton: false
    property string urlOrSearch: ""
    property bool showVideoSuggestions: false
    property bool showDescriptionGenerator: false
    readonly property alias submission: submission
    // what shows while a download runs, built (and its types loaded) only while one does
    property Item progressPanel: null

    color: Theme.background
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Home")

    // "con" may change while the screen exists: read it again whenever the screen comes into view.
    onVisibleChanged: if (visible) submission.refresh()

    HomeSubmission { id: submission }

    function submit() {
        SystemServices.hideKeyboard()
        submission.submitLink(home.urlOrSearch)
    }

    TapHandler {
        onTapped: eventPoint => {
            const inField = field.contains(field.mapFromItem(home, eventPoint.position))
            if (!inField)
                SystemServices.hideKeyboard()
        }
    }

    component ToolButton: ButtonBase {
        id: tool

        required property string iconName
        required property color tint

        implicitHeight: Math.max(toolIcon.implicitHeight, toolText.implicitHeight) + 32

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.withOpacity(tool.tint, 0.2)
            opacity: tool.down ? 0.7 : 1
        }
        Item {
            x: 18
            y: 16
            width: tool.width - 36
            height: tool.height - 32
            SystemIcon {
                id: toolIcon
                y: Math.round((parent.height - height) / 2)
                name: tool.iconName
                size: 14
            }
            Text {
                id: toolText
                x: toolIcon.width + 8
                width: parent.width - x
                anchors.verticalCenter: parent.verticalCenter
                text: tool.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.labelSize
                font.weight: Font.DemiBold
                color: Theme.text
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    function showProgress() {
        if (submission.isLoading && !progressPanel) {
            progressPanel = Qt.createComponent(Qt.resolvedUrl("DownloadProgress.qml"))
                .createObject(home, { submission: submission }) as Item
        } else if (!submission.isLoading && progressPanel) {
            progressPanel.destroy()
            progressPanel = null
        }
    }

    Connections {
        target: submission
        function onIsLoadingChanged() { home.showProgress() }
    }
    Component.onCompleted: showProgress()

    Column {
        id: column
        visible: !submission.isLoading
        x: 20
        y: 40
        width: parent.width - 40
        spacing: 16

        Item {
            visible: home.showBackButton
            width: parent.width
            height: back.height
            BackButton { id: back; x: Theme.padding }
        }
        AccessibleText {
            x: Math.round((parent.width - width) / 2) // on a whole pixel, so the title is drawn crisp
            text: qsTr("Home")
            font.pixelSize: Theme.title3Size
            font.weight: Font.Bold
        }
        Divider { width: parent.width }
        AccessibleText {
            width: parent.width
            text: submission.con
                ? qsTr("Enter a public video URL to explore its content using smart AI tools. It will save url to library and AI helpers will be built on your library")
                : qsTr("Enter YouTube, Instagram or TikTok link to save any video to your device")
            font.pixelSize: Theme.calloutSize
            font.weight: Font.DemiBold
            color: Theme.withOpacity(Theme.text, 0.7)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        AccessibleText {
            objectName: "notice"
            visible: submission.con
            x: Theme.padding
            width: parent.width - 2 * Theme.padding
            text: qsTr("This tool is intended for analyzing publicly accessible content only. Please ensure your actions comply with the source platform's policies. You can also make AI summary of this video with tools below.")
            font.pixelSize: Theme.footnoteSize
            color: Theme.red
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        LineField {
            id: field
            objectName: "linkField"
            width: parent.width
            padding: Theme.padding
            placeholderText: qsTr("Enter Url or Search Videos")
            placeholderTextColor: Theme.placeholderOnFill
            color: Theme.text
            font.pixelSize: Theme.bodySize
            text: home.urlOrSearch
            onTextEdited: home.urlOrSearch = text
            // Links must reach the field as typed: no capital first letter, no word suggestions from a phone keyboard.
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            Accessible.name: placeholderText
        }
        Item {
            // four points more above the button than between the rest
            width: parent.width
            height: submit.height + 4
            AppButton {
                id: submit
                objectName: "submitButton"
                y: 4
                width: parent.width
                text: qsTr("Submit")
                fill: Theme.customAccent
                textColor: Theme.text
                fontSize: Theme.calloutSize
                fontWeight: Font.DemiBold
                cornerRadius: 12
                onClicked: home.submit()
            }
        }
        Row {
            id: toolsRow
            objectName: "toolsRow"
            visible: submission.con
            width: parent.width
            spacing: 12

            ToolButton {
                objectName: "videoSuggestionsButton"
                // equal shares of the row, centred on each other
                width: (toolsRow.width - toolsRow.spacing) / 2
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("What to Watch Today")
                iconName: "lightbulb"
                tint: Theme.yellow
                // after the press has been fully delivered, so the release does not reach the opening sheet
                onClicked: home.showVideoSuggestions = true
            }
            ToolButton {
                objectName: "descriptionGeneratorButton"
                width: (toolsRow.width - toolsRow.spacing) / 2
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Smart Description")
                iconName: "text.bubble"
                tint: Theme.blue
                onClicked: home.showDescriptionGenerator = true
            }
        }
    }

    // A link dragged from a browser onto the screen (a link, or selected text) fills the field, as pasting does;
    // not while a download, a sheet or the alert covers the field.
    DropArea {
        objectName: "linkDrop"
        anchors.fill: parent
        enabled: column.visible && !home.showVideoSuggestions && !home.showDescriptionGenerator
            && !submission.showInvalidAlert && !submission.showNotKeptAlert
        keys: ["text/uri-list", "text/plain"]
        onDropped: drop => {
            const link = drop.hasUrls ? drop.urls[0].toString() : drop.text.trim()
            if (link.length === 0)
                return
            home.urlOrSearch = link
            drop.acceptProposedAction()
        }
    }

    // Each presentation follows its flag, and closing it sets the flag back to false. The presented screens
    // are loaded by address, so their types are loaded when they are first shown, not with this screen.
    AlertDialog {
        objectName: "invalidAlert"
        title: qsTr("URL is invalid")
        message: submission.failureReason
        presented: submission.showInvalidAlert
        onDismissed: submission.showInvalidAlert = false
    }

    AlertDialog {
        objectName: "notKeptAlert"
        title: qsTr("Link not kept")
        message: qsTr("Your library cannot be read, so this link is not kept in it. The library says why.")
        presented: submission.showNotKeptAlert && !submission.showInvalidAlert
        onDismissed: submission.showNotKeptAlert = false
    }

    Sheet {
        objectName: "suggestionsSheet"
        accessibleName: qsTr("What to Watch Today")
        presented: home.showVideoSuggestions
        onDismissed: home.showVideoSuggestions = false
        source: Qt.resolvedUrl("../../tools/VideoSuggestionScreen.qml")
    }

    Sheet {
        objectName: "descriptionSheet"
        accessibleName: qsTr("Smart Description")
        presented: home.showDescriptionGenerator
        onDismissed: home.showDescriptionGenerator = false
        source: Qt.resolvedUrl("../../tools/AIDescriptionGeneratorScreen.qml")
    }

    Sheet {
        objectName: "exportSheet"
        accessibleName: qsTr("Save Video")
        presented: submission.showFileExporter && !submission.showNotKeptAlert // one thing at a time
        onDismissed: submission.showFileExporter = false
        source: Qt.resolvedUrl("DocumentSaver.qml")
        properties: ({
            fileURL: Qt.binding(() => submission.fileToShare),
            suggestedName: Qt.binding(() => submission.suggestedName)
        })
        onClosed: submission.exportSheetClosed()
    }
}
