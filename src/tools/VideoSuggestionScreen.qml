import QtQuick
import Quillet

// What to watch today: one sample video at random, drawn again on "Randomize".
Rectangle {
    id: screen

    readonly property VideoSuggestions suggestions: videoSuggestions

    color: Theme.background
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("What to Watch")

    VideoSuggestions { id: videoSuggestions }

    // A suggestion is on show as soon as the screen is.
    Component.onCompleted: videoSuggestions.drawSuggestion()

    NavigationTitle {
        id: bar
        text: qsTr("What to Watch")
    }

    Column {
        id: stack
        anchors.top: bar.bottom
        anchors.topMargin: Theme.padding
        x: Theme.padding
        width: screen.width - 2 * Theme.padding
        spacing: 20

        AccessibleText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("🎯 Today's Suggestion")
            font.pixelSize: Theme.title2Size
            font.weight: Font.Bold
        }

        Rectangle {
            objectName: "suggestionCard"
            visible: videoSuggestions.hasSuggestion
            width: stack.width
            height: card.implicitHeight
            radius: 12
            color: Theme.secondaryBackground

            Column {
                id: card
                width: parent.width
                padding: Theme.padding
                spacing: 8

                AccessibleText {
                    objectName: "suggestionTitle"
                    width: card.width - 2 * Theme.padding
                    text: videoSuggestions.suggested.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.DemiBold
                }
                AccessibleText {
                    objectName: "suggestionUrl"
                    width: card.width - 2 * Theme.padding
                    text: videoSuggestions.suggestedUrl
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    font.pixelSize: Theme.captionSize
                    color: Theme.gray
                }
            }
        }

        AppButton {
            objectName: "randomizeButton"
            width: stack.width
            text: qsTr("Randomize")
            fill: Theme.withOpacity(Theme.purple, 0.2)
            textColor: Theme.blue
            cornerRadius: 10
            fontSize: Theme.bodySize
            fontWeight: Font.Normal
            onClicked: videoSuggestions.drawSuggestion()
        }
    }
}
